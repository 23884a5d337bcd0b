using System;
using ZorvoEngine;

// Sits on the camera with a skin of its own: a scroll view over (100, 100) to
// (500, 500) of a view 360 wide and 1200 high, red, green and white from the
// top in thirds, with a button at the bottom of the view. Its vertical
// scrollbar, 40 wide, has a black trough, green arrow buttons 40 high and a
// yellow thumb. Prints each scroll position and the button's clicks.
public class GUIScrollDrag : MonoBehaviour
{
    static readonly Rect s_View = new Rect(100, 100, 400, 400);
    static readonly Rect s_Content = new Rect(0, 0, 360, 1200);
    GUISkin m_Skin;
    GUIStyle m_Red;
    GUIStyle m_Green;
    GUIStyle m_White;
    Vector2 m_Scroll;

    static GUIStyle Flat(string name, Color color)
    {
        GUIStyle style = new GUIStyle();
        style.name = name;
        style.normal.background = GUIFlatTexture.Of(color);
        return style;
    }

    void Start()
    {
        m_Skin = (GUISkin)ScriptableObject.CreateInstance(typeof(GUISkin));
        GUIStyle bar = Flat("bar", Color.black);
        bar.fixedWidth = 40;
        GUIStyle up = Flat("up", Color.green);
        up.fixedHeight = 40;
        GUIStyle down = Flat("down", Color.green);
        down.fixedHeight = 40;
        m_Skin.verticalScrollbar = bar;
        m_Skin.verticalScrollbarThumb = Flat("thumb", new Color(1, 1, 0, 1));
        m_Skin.verticalScrollbarUpButton = up;
        m_Skin.verticalScrollbarDownButton = down;
        m_Skin.scrollView = new GUIStyle();
        m_Red = Flat("red", Color.red);
        m_Green = Flat("green", Color.green);
        m_White = Flat("white", Color.white);
    }

    void OnGUI()
    {
        GUI.skin = m_Skin;
        Vector2 scroll = GUI.BeginScrollView(s_View, m_Scroll, s_Content);
        GUI.Box(new Rect(0, 0, 360, 400), "", m_Red);
        GUI.Box(new Rect(0, 400, 360, 400), "", m_Green);
        GUI.Box(new Rect(0, 800, 360, 400), "", m_White);
        if (GUI.Button(new Rect(0, 1100, 360, 100), "", m_White))
            Console.WriteLine("GUIScrollDrag clicked at " + Event.current.mousePosition.x + " " + Event.current.mousePosition.y);
        GUI.EndScrollView();
        if (scroll != m_Scroll)
            Console.WriteLine("GUIScrollDrag scroll " + scroll.x + " " + scroll.y);
        m_Scroll = scroll;
    }
}
