using System;
using ZorvoEngine;

// Sits on the camera with a skin of its own: a laid-out scroll area fixed to
// 400 x 300 at the top left over ten boxes 100 high, red and green in turn,
// stretched across it; its vertical scrollbar is 40 wide with green arrow
// buttons 40 high and a yellow thumb on black. Prints each scroll position.
public class GUIScrollArea : MonoBehaviour
{
    GUISkin m_Skin;
    GUIStyle m_Red;
    GUIStyle m_Green;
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
        GUIStyle up = Flat(Color.green);
        up.fixedHeight = 40;
        GUIStyle down = Flat(Color.green);
        down.fixedHeight = 40;
        m_Skin.verticalScrollbar = bar;
        m_Skin.verticalScrollbarThumb = Flat(new Color(1, 1, 0, 1));
        m_Skin.verticalScrollbarUpButton = up;
        m_Skin.verticalScrollbarDownButton = down;
        m_Red = Flat(Color.red);
        m_Green = Flat(Color.green);
    }

    void OnGUI()
    {
        GUI.skin = m_Skin;
        Vector2 scroll = GUIAutoLayout.BeginScrollArea(m_Scroll, GUIAutoLayout.FixedWidth(400), GUIAutoLayout.FixedHeight(300));
        for (int i = 0; i < 10; ++i)
            GUIAutoLayout.Box("", i % 2 == 0 ? m_Red : m_Green, GUIAutoLayout.FixedHeight(100));
        GUIAutoLayout.EndScrollArea();
        if (scroll != m_Scroll)
            Console.WriteLine("GUIScrollArea scroll " + scroll.x + " " + scroll.y);
        m_Scroll = scroll;
    }
}
