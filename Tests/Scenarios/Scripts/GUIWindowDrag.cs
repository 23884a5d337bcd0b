using System;
using ZorvoEngine;

// Sits on the camera: window 0, red, over (100, 100) to (400, 400) and window
// 1, green, over (250, 250) to (550, 550), each draggable by its whole area,
// and a white button across the bottom that brings window 0 to the front;
// window 2 in the top left corner is declared without a function.
// Prints the order the windows were painted in, back first, whenever it
// changes, and where window 1 is whenever it moves.
public class GUIWindowDrag : MonoBehaviour
{
    static readonly Rect s_Front = new Rect(0, 850, 640, 100);
    GUIStyle m_Red;
    GUIStyle m_Green;
    GUIStyle m_White;
    Rect m_First = new Rect(100, 100, 300, 300);
    Rect m_Second = new Rect(250, 250, 300, 300);
    string m_Painted = "";
    string m_LastOrder = "";

    static GUIStyle Flat(Color color)
    {
        GUIStyle style = new GUIStyle();
        style.normal.background = GUIFlatTexture.Of(color);
        style.onNormal.background = GUIFlatTexture.Of(color);
        return style;
    }

    void Start()
    {
        m_Red = Flat(Color.red);
        m_Green = Flat(Color.green);
        m_White = Flat(Color.white);
    }

    void OnGUI()
    {
        if (Event.current.type == EventType.Layout && m_Painted.Length != 0)
        {
            if (m_Painted != m_LastOrder)
                Console.WriteLine("GUIWindowDrag order" + m_Painted);
            m_LastOrder = m_Painted;
            m_Painted = "";
        }
        m_First = GUI.Window(0, m_First, Body, "", m_Red);
        Rect second = GUI.Window(1, m_Second, Body, "", m_Green);
        if (second != m_Second)
            Console.WriteLine("GUIWindowDrag window 1 at " + second.x + " " + second.y);
        m_Second = second;
        // A window without a function is left empty, with one error, and the others go on.
        GUI.Window(2, new Rect(0, 0, 20, 20), null, "", GUIStyle.emptyStyle);
        if (GUI.Button(s_Front, "", m_White))
            GUI.BringWindowToFront(0);
    }

    void Body(int id)
    {
        if (Event.current.type == EventType.Repaint)
            m_Painted += " " + id;
        GUI.DragWindow();
    }
}
