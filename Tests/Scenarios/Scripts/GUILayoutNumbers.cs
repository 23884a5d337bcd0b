using System;
using ZorvoEngine;

// Sits on the camera and prints the rects automatic layout computes once:
// two stretchable 50-wide items in a 300-wide row, the same around a
// flexible space, two 20-wide items with margins 4/4 and 6/2 in a row, and,
// in a laid-out red window declared 50 x 50 at (100, 600), a 200 x 100 item
// that makes the window grow; the items of the last row stretch, and their
// shared outer margin moves out to the row. On a mouse-down it asks for one rect more than
// the layout event recorded.
public class GUILayoutNumbers : MonoBehaviour
{
    GUIStyle m_Stretchy;
    GUIStyle m_MarginA;
    GUIStyle m_MarginB;
    GUIStyle m_Window;
    Rect m_WindowRect = new Rect(100, 600, 50, 50);
    bool m_Printed;
    Rect m_Inside;

    void Start()
    {
        m_Stretchy = new GUIStyle();
        m_Stretchy.stretchWidth = true;
        m_MarginA = new GUIStyle();
        m_MarginA.margin = new RectEdges(4, 4, 0, 0);
        m_MarginB = new GUIStyle();
        m_MarginB.margin = new RectEdges(6, 2, 0, 0);
        m_Window = new GUIStyle();
        m_Window.normal.background = GUIFlatTexture.Of(Color.red);
        m_Window.onNormal.background = GUIFlatTexture.Of(Color.red);
    }

    void OnGUI()
    {
        GUIAutoLayout.BeginRow(GUIAutoLayout.FixedWidth(300));
        Print("stretched", GUILayoutUtility.ReserveRect(50, 50, m_Stretchy));
        Print("stretched", GUILayoutUtility.ReserveRect(50, 50, m_Stretchy));
        GUIAutoLayout.EndRow();

        GUIAutoLayout.BeginRow(GUIAutoLayout.FixedWidth(300));
        Print("spaced", GUILayoutUtility.ReserveRect(50, 50, m_Stretchy));
        GUIAutoLayout.FlexibleSpace();
        Print("spaced", GUILayoutUtility.ReserveRect(50, 50, m_Stretchy));
        GUIAutoLayout.EndRow();

        GUIAutoLayout.BeginRow();
        Rect a = GUILayoutUtility.ReserveRect(20, 20, m_MarginA);
        Rect b = GUILayoutUtility.ReserveRect(20, 20, m_MarginB);
        Print("gap " + (b.x - a.xMax), a);
        GUIAutoLayout.EndRow();

        Rect window = GUIAutoLayout.LayoutWindow(0, m_WindowRect, Body, "", m_Window);
        if (window != m_WindowRect)
            Console.WriteLine("GUILayoutNumbers window " + window.x + " " + window.y + " " + window.width + " " + window.height);
        m_WindowRect = window;

        if (Event.current.type == EventType.MouseDown)
            GUILayoutUtility.ReserveRect(10, 10);
        if (Event.current.type == EventType.Repaint)
            m_Printed = true;
    }

    void Body(int id)
    {
        Rect inside = GUILayoutUtility.ReserveRect(200, 100);
        if (Event.current.type != EventType.Repaint || inside == m_Inside)
            return;
        Console.WriteLine("GUILayoutNumbers inside window " + inside.x + " " + inside.y + " " + inside.width + " " + inside.height);
        m_Inside = inside;
    }

    void Print(string name, Rect rect)
    {
        if (Event.current.type == EventType.Repaint && !m_Printed)
            Console.WriteLine("GUILayoutNumbers " + name + " " + rect.x + " " + rect.y + " " + rect.width + " " + rect.height);
    }
}
