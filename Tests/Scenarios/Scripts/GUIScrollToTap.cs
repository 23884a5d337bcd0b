using System;
using ZorvoEngine;

// Sits on the camera with a skin of its own: a scroll view over (0, 0) to
// (400, 400) of a view 1200 high, red above 900 and green below, with a white
// button at its top that asks the view to bring the rect from 900 to 1000
// into sight. Its vertical scrollbar is 40 wide with arrow buttons 40 high.
// Prints each scroll position.
public class GUIScrollToTap : MonoBehaviour
{
    GUISkin m_Skin;
    GUIStyle m_Red;
    GUIStyle m_Green;
    GUIStyle m_White;
    Vector2 m_Scroll;

    static GUIStyle Flat(Color color)
    {
        GUIStyle style = new GUIStyle();
        style.normal.background = GUIFlatTexture.Of(color);
        return style;
    }

    void Start()
    {
        m_Skin = (GUISkin)ScriptableObject.CreateInstance(typeof(GUISkin));
        GUIStyle bar = Flat(Color.black);
        bar.fixedWidth = 40;
        GUIStyle up = Flat(Color.black);
        up.fixedHeight = 40;
        GUIStyle down = Flat(Color.black);
        down.fixedHeight = 40;
        m_Skin.verticalScrollbar = bar;
        m_Skin.verticalScrollbarUpButton = up;
        m_Skin.verticalScrollbarDownButton = down;
        m_Red = Flat(Color.red);
        m_Green = Flat(Color.green);
        m_White = Flat(Color.white);
    }

    void OnGUI()
    {
        GUI.skin = m_Skin;
        Vector2 scroll = GUI.BeginScrollView(new Rect(0, 0, 400, 400), m_Scroll, new Rect(0, 0, 360, 1200));
        GUI.Box(new Rect(0, 0, 360, 900), "", m_Red);
        GUI.Box(new Rect(0, 900, 360, 300), "", m_Green);
        if (GUI.Button(new Rect(0, 0, 360, 100), "", m_White))
            GUI.ScrollTo(new Rect(0, 900, 10, 100));
        GUI.EndScrollView();
        if (scroll != m_Scroll)
            Console.WriteLine("GUIScrollToTap scroll " + scroll.x + " " + scroll.y);
        m_Scroll = scroll;
    }
}
