using System;
using ZorvoEngine;

// Sits on the camera and draws a button and a label with no style of their
// own, so both come from the built-in skin. Reports each press of the
// button and, once, what the skin gives the script.
public class GUIBuiltinSkinButton : MonoBehaviour
{
    static readonly Rect s_Button = new Rect(200, 600, 240, 120);
    static readonly Rect s_Label = new Rect(40, 100, 400, 80);
    int m_Presses;
    bool m_Reported;

    void OnGUI()
    {
        if (!m_Reported)
        {
            GUISkin skin = GUI.skin;
            Console.WriteLine("GUIBuiltinSkinButton skin font " + (skin.font != null) +
                              " button " + (skin.FindStyle("BUTTON") == skin.button) +
                              " background " + (skin.button.normal.background != null) +
                              " flash " + skin.settings.cursorFlashSpeed +
                              " selection " + skin.settings.selectionColor.r +
                              " bar " + skin.verticalScrollbar.fixedWidth + " " + skin.verticalScrollbar.stretchHeight +
                              " window " + skin.window.contentOffset.y + " " + skin.window.border.top);
            m_Reported = true;
        }
        if (GUI.Button(s_Button, "WWWW"))
            Console.WriteLine("GUIBuiltinSkinButton pressed " + (++m_Presses));
        GUI.Label(s_Label, "WWWWWWWW");
    }
}
