using System;
using ZorvoEngine;

// Sits on the camera and lays its controls out automatically: a row 640 wide
// with white 100 x 50 buttons at both ends around a flexible space, a row
// with a 20-pixel space between two such buttons, and a region over (100,
// 400) to (500, 700) holding a red and a green box 100 high, stretched across
// it, around a flexible space. Prints each control's laid-out rect once and
// the clicks of the right-hand button.
public class GUILayoutRows : MonoBehaviour
{
    GUIStyle m_White;
    GUIStyle m_Red;
    GUIStyle m_Green;
    bool m_Printed;

    static GUIStyle Flat(Color color, bool stretch)
    {
        GUIStyle style = new GUIStyle();
        style.normal.background = GUIFlatTexture.Of(color);
        style.stretchWidth = stretch;
        return style;
    }

    void Start()
    {
        m_White = Flat(Color.white, false);
        m_Red = Flat(Color.red, true);
        m_Green = Flat(Color.green, true);
    }

    void OnGUI()
    {
        GUILayoutHint width = GUIAutoLayout.FixedWidth(100), height = GUIAutoLayout.FixedHeight(50);
        GUIAutoLayout.BeginRow(GUIAutoLayout.MinWidth(640));
        GUIAutoLayout.Button("", m_White, width, height);
        Report("left");
        GUIAutoLayout.FlexibleSpace();
        if (GUIAutoLayout.Button("", m_White, width, height))
            Console.WriteLine("GUILayoutRows clicked right");
        Report("right");
        GUIAutoLayout.EndRow();

        GUIAutoLayout.BeginRow(GUIAutoLayout.FixedWidth(640));
        GUIAutoLayout.Button("", m_White, width, height);
        GUIAutoLayout.Space(20);
        GUIAutoLayout.Button("", m_White, width, height);
        Report("spaced");
        GUIAutoLayout.FlexibleSpace();
        GUIAutoLayout.EndRow();

        GUIAutoLayout.BeginRegion(new Rect(100, 400, 400, 300));
        GUIAutoLayout.Box("", m_Red, GUIAutoLayout.FixedHeight(100));
        Report("red");
        GUIAutoLayout.FlexibleSpace();
        GUIAutoLayout.Box("", m_Green, GUIAutoLayout.FixedHeight(100));
        Report("green");
        GUIAutoLayout.EndRegion();

        if (Event.current.type == EventType.Repaint)
            m_Printed = true;
    }

    void Report(string name)
    {
        if (Event.current.type != EventType.Repaint || m_Printed)
            return;
        Rect rect = GUILayoutUtility.LastReservedRect();
        Console.WriteLine("GUILayoutRows " + name + " " + rect.x + " " + rect.y + " " + rect.width + " " + rect.height);
    }
}
