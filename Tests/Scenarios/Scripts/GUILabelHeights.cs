using System;
using ZorvoEngine;

// Sits on the camera and draws the same text with descenders in a built-in
// label 20 pixels high and in one 60 pixels high, and says how high the
// label style's line is.
public class GUILabelHeights : MonoBehaviour
{
    const string kText = "Jumping quickly by glyphs";
    bool m_Told;

    void OnGUI()
    {
        GUI.Label(new Rect(40, 40, 560, 20), kText);
        GUI.Label(new Rect(40, 200, 560, 60), kText);
        if (m_Told)
            return;
        m_Told = true;
        GUIStyle label = GUI.skin.label;
        Console.WriteLine("GUILabelHeights line " + label.lineHeight + " padding " + label.padding.top + " " + label.padding.bottom);
    }
}
