using System;
using ZorvoEngine;

// A button made of the GUI's own machinery: it takes a control ID, captures
// the mouse on a press inside its area and reports a click when the press
// ends inside. Prints what it sees once per kind.
public class GUITapButton : MonoBehaviour
{
    static readonly Rect s_Area = new Rect(200, 600, 240, 120);
    int m_Clicks;
    bool m_SawLayout;
    bool m_SawRepaint;

    void OnGUI()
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
                if (s_Area.Contains(evt.mousePosition))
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
                if (s_Area.Contains(evt.mousePosition))
                    Console.WriteLine("GUITapButton click " + (++m_Clicks));
                break;
        }
    }
}
