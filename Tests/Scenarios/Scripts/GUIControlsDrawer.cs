using System;
using ZorvoEngine;

// Sits on the camera and draws GUI controls with its own styles: a white
// button at the upper left, a white label text at the upper right, a long
// text cut to its small rect at the left, a box of
// a white background tinted yellow by GUI.backgroundColor, and a toggle that
// shows green while off and red while on. A strip of white, red, green and
// white, said to be twice as wide as high, cropped into one square and
// fitted into another. Reports clicks and toggle changes.
public class GUIControlsDrawer : MonoBehaviour
{
    static readonly Rect s_Button = new Rect(40, 100, 240, 120);
    static readonly Rect s_Label = new Rect(340, 100, 260, 120);
    static readonly Rect s_Box = new Rect(340, 300, 260, 120);
    static readonly Rect s_Clipped = new Rect(40, 300, 60, 40);
    static readonly Rect s_Toggle = new Rect(200, 600, 240, 120);
    GUIStyle m_Button;
    GUIStyle m_Label;
    GUIStyle m_Toggle;
    GUIStyle m_Clipping;
    Texture2D m_Strip;
    bool m_On;

    void Start()
    {
        m_Strip = new Texture2D(4, 1, TextureFormat.RGB24, false);
        m_Strip.SetPixels(new Color[] { Color.white, Color.red, Color.green, Color.white });
        m_Strip.filterMode = FilterMode.Point;
        m_Strip.Apply();
        m_Button = new GUIStyle();
        m_Button.normal.background = GUIFlatTexture.Of(Color.white);
        m_Label = new GUIStyle();
        m_Label.normal.textColor = Color.white;
        m_Label.alignment = TextAnchor.MiddleCenter;
        m_Label.fontSize = 0;
        m_Clipping = new GUIStyle(m_Label);
        m_Clipping.alignment = TextAnchor.UpperLeft;
        m_Clipping.textClipping = TextClipMode.Clip;
        m_Toggle = new GUIStyle();
        m_Toggle.normal.background = GUIFlatTexture.Of(Color.green);
        m_Toggle.onNormal.background = GUIFlatTexture.Of(Color.red);
    }

    void OnGUI()
    {
        if (GUI.Button(s_Button, "", m_Button))
            Console.WriteLine("GUIControlsDrawer clicked");
        GUI.Label(s_Label, "WWWWWWWW", m_Label);
        GUI.Label(s_Clipped, "WWWWWWWWWWWWWWWW", m_Clipping);
        GUI.backgroundColor = new Color(1, 1, 0, 1);
        GUI.Box(s_Box, "", m_Button);
        GUI.backgroundColor = Color.white;
        GUI.DrawTexture(new Rect(40, 450, 120, 120), m_Strip, TextureScaleMode.Crop, true, 2);
        GUI.DrawTexture(new Rect(480, 450, 120, 120), m_Strip, TextureScaleMode.Fit, true, 2);
        bool on = GUI.Toggle(s_Toggle, m_On, "", m_Toggle);
        if (on != m_On)
            Console.WriteLine("GUIControlsDrawer toggled " + on + " changed " + GUI.changed);
        m_On = on;
    }
}
