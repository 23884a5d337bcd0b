using System;
using ZorvoEngine;

// A button made of the GUI's own machinery: it takes a control ID, captures
// the mouse on a press inside its area and reports a click when the press
// ends inside. Its game object's name places it: "Grouped" inside a group
// at the button's place, "Scaled" under a GUI matrix that doubles sizes,
// any other name directly. Prints the first layout and repaint it sees.
public class GUITapButton : MonoBehaviour
{
    static readonly Rect s_Place = new Rect(200, 600, 240, 120);
    int m_Clicks;
    bool m_SawLayout;
    bool m_SawRepaint;

    void OnGUI()
    {
        Rect area = s_Place;
        bool grouped = gameObject.name == "Grouped";
        if (grouped)
        {
            GUI.BeginGroup(s_Place);
            area = new Rect(0, 0, s_Place.width, s_Place.height);
        }
        else if (gameObject.name == "Scaled")
        {
            GUI.matrix = Matrix4x4.TRS(Vector3.zero, Quaternion.identity, new Vector3(2, 2, 1));
            area = new Rect(s_Place.x / 2, s_Place.y / 2, s_Place.width / 2, s_Place.height / 2);
        }
        Handle(area);
        if (grouped)
            GUI.EndGroup();
    }

    void Handle(Rect area)
    {
        Event evt = Event.current;
        int id = GUIUtility.GetControlID(FocusType.Passive);
        switch (evt.GetTypeForControl(id))
        {
            case EventType.Layout:
                if (!m_SawLayout)
                    Console.WriteLine("GUITapButton layout");
                m_SawLayout = true;
                break;
            case EventType.Repaint:
                if (!m_SawRepaint)
                    Console.WriteLine("GUITapButton repaint");
                m_SawRepaint = true;
                break;
            case EventType.MouseDown:
                Console.WriteLine("GUITapButton down at " + evt.mousePosition.x + " " + evt.mousePosition.y);
                if (area.Contains(evt.mousePosition))
                {
                    GUIUtility.hotControl = id;
                    evt.Use();
                }
                break;
            case EventType.MouseUp:
                if (GUIUtility.hotControl != id)
                    break;
                GUIUtility.hotControl = 0;
                evt.Use();
                if (area.Contains(evt.mousePosition))
                    Console.WriteLine("GUITapButton click " + (++m_Clicks));
                break;
        }
    }
}
