using System;
using ZorvoEngine;

// Sits on the camera with a skin of its own: a laid-out toolbar of three
// cells fixed to 600 x 100 at the top left, white cells with the selected one
// red, the first selected at start. Prints each choice.
public class GUIToolbarTap : MonoBehaviour
{
    GUISkin m_Skin;
    GUIStyle m_Cell;
    int m_Selected;

    void Start()
    {
        m_Skin = (GUISkin)ScriptableObject.CreateInstance(typeof(GUISkin));
        m_Cell = new GUIStyle();
        m_Cell.name = "cell";
        m_Cell.normal.background = GUIFlatTexture.Of(Color.white);
        m_Cell.onNormal.background = GUIFlatTexture.Of(Color.red);
    }

    void OnGUI()
    {
        GUI.skin = m_Skin;
        GUI.changed = false;
        m_Selected = GUIAutoLayout.Toolbar(m_Selected, new string[] { "", "", "" }, m_Cell,
            GUIAutoLayout.FixedWidth(600), GUIAutoLayout.FixedHeight(100));
        if (GUI.changed)
            Console.WriteLine("GUIToolbarTap chose " + m_Selected);
    }
}
