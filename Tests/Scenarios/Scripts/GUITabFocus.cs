using System;
using ZorvoEngine;

// Sits on the camera: three text fields named A, B and C, white on blue.
// Prints the name of the control with the keyboard focus whenever it
// changes, so that keys pressed on a hardware keyboard show where the focus goes.
public class GUITabFocus : MonoBehaviour
{
    readonly string[] m_Texts = { "first", "second", "third" };
    GUIStyle m_Field;
    string m_Focused = "";

    void Start()
    {
        m_Field = new GUIStyle();
        m_Field.normal.background = GUIFlatTexture.Of(Color.blue);
        m_Field.normal.textColor = Color.white;
    }

    void OnGUI()
    {
        for (int i = 0; i < m_Texts.Length; ++i)
        {
            GUI.SetNextControlName(((char)('A' + i)).ToString());
            m_Texts[i] = GUI.TextField(new Rect(40, 100 + 150 * i, 400, 100), m_Texts[i], m_Field);
        }
        if (Event.current.type != EventType.Repaint)
            return;
        string focused = GUI.GetNameOfFocusedControl();
        if (focused != m_Focused)
            Console.WriteLine("GUITabFocus focus '" + focused + "'");
        m_Focused = focused;
    }
}
