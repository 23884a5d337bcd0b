using System;
using ZorvoEngine;

// Sits on the camera: a horizontal slider 0..100 on a white trough from
// (100, 400) to (540, 440) with a red thumb 40 wide, so each value unit is
// 4 pixels, and a reversed vertical slider (100 at its top) on the same
// trough from (580, 100) to (620, 540) with a thumb 40 high, at 100. Prints
// each value a slider reports and whether GUI.changed was set with it.
public class GUISliderDrag : MonoBehaviour
{
    static readonly Rect s_Slider = new Rect(100, 400, 440, 40);
    static readonly Rect s_Vertical = new Rect(580, 100, 40, 440);
    GUIStyle m_Trough;
    GUIStyle m_Thumb;
    GUIStyle m_VerticalThumb;
    float m_Value;
    float m_Vertical = 100;

    void Start()
    {
        m_Trough = new GUIStyle();
        m_Trough.normal.background = GUIFlatTexture.Of(Color.white);
        m_Thumb = new GUIStyle();
        m_Thumb.normal.background = GUIFlatTexture.Of(Color.red);
        m_Thumb.fixedWidth = 40;
        m_VerticalThumb = new GUIStyle(m_Thumb);
        m_VerticalThumb.fixedWidth = 0;
        m_VerticalThumb.fixedHeight = 40;
    }

    void OnGUI()
    {
        m_Value = Report("slider", m_Value, GUI.HorizontalSlider(s_Slider, m_Value, 0, 100, m_Trough, m_Thumb));
        m_Vertical = Report("vertical", m_Vertical, GUI.VerticalSlider(s_Vertical, m_Vertical, 100, 0, m_Trough, m_VerticalThumb));
    }

    static float Report(string what, float before, float after)
    {
        if (after != before)
            Console.WriteLine("GUISliderDrag " + what + " " + after + " changed " + GUI.changed);
        GUI.changed = false;
        return after;
    }
}
