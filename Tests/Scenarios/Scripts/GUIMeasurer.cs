using System;
using ZorvoEngine;

// Measures texts in a padded style of the built-in font once, printing the
// sizes, the line height and cursor positions, and holds a repeat button at
// the tap's place, printing each repaint on which it reports true.
public class GUIMeasurer : MonoBehaviour
{
    static readonly Rect s_Repeat = new Rect(200, 600, 240, 120);
    GUIStyle m_Style;
    bool m_Measured;
    int m_Repeats;

    void Start()
    {
        m_Style = new GUIStyle();
        m_Style.padding = new RectEdges(4, 6, 2, 3);
    }

    static string Pair(Vector2 v)
    {
        return v.x + " " + v.y;
    }

    void OnGUI()
    {
        Event evt = Event.current;
        if (!m_Measured && evt.type == EventType.Repaint)
        {
            m_Measured = true;
            Rect area = new Rect(10, 20, 300, 100);
            GUIControlContent wide = new GUIControlContent("WW");
            Console.WriteLine("GUIMeasurer W " + Pair(m_Style.CalcSize(new GUIControlContent("W"))));
            Console.WriteLine("GUIMeasurer WW " + Pair(m_Style.CalcSize(wide)));
            Console.WriteLine("GUIMeasurer empty " + Pair(m_Style.CalcSize(GUIControlContent.emptyContent)));
            Console.WriteLine("GUIMeasurer line " + m_Style.lineHeight);
            Console.WriteLine("GUIMeasurer cursor0 " + Pair(m_Style.GetCursorPixelPosition(area, wide, 0)));
            Console.WriteLine("GUIMeasurer cursor2 " + Pair(m_Style.GetCursorPixelPosition(area, wide, 2)));
            Vector2 end = m_Style.GetCursorPixelPosition(area, wide, 2);
            Console.WriteLine("GUIMeasurer index " + m_Style.GetCursorStringIndex(area, wide, new Vector2(end.x + 1, end.y + 1)));
        }
        if (GUI.RepeatButton(s_Repeat, "", m_Style) && evt.type == EventType.Repaint)
            Console.WriteLine("GUIMeasurer repeat " + (++m_Repeats) + " at " + Time.frameCount);
    }
}
