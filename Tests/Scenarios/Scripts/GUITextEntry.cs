using System;
using ZorvoEngine;

// Sits on the camera: two text fields, the second cut to five characters, and
// a password field masked with dots, each white text on blue; a label of
// wide letters below them shows what unmasked text looks like. Prints each
// field's text when it changes, and GUI.changed with it.
public class GUITextEntry : MonoBehaviour
{
    public static readonly Rect FirstField = new Rect(40, 100, 560, 100);
    public static readonly Rect SecondField = new Rect(40, 300, 560, 100);
    public static readonly Rect Password = new Rect(40, 500, 560, 100);
    public static readonly Rect Reference = new Rect(40, 700, 560, 100);
    GUIStyle m_Field;
    string m_First = "first";
    string m_Second = "";
    string m_Password = "";

    void Start()
    {
        m_Field = new GUIStyle();
        m_Field.normal.background = GUIFlatTexture.Of(Color.blue);
        m_Field.normal.textColor = Color.white;
        m_Field.alignment = TextAnchor.MiddleLeft;
        m_Field.fontSize = 0;
    }

    void OnGUI()
    {
        m_First = Report("first", m_First, GUI.TextField(FirstField, m_First, m_Field));
        m_Second = Report("second", m_Second, GUI.TextField(SecondField, m_Second, 5, m_Field));
        m_Password = Report("password", m_Password, GUI.PasswordField(Password, m_Password, '.', m_Field));
        GUI.Label(Reference, "WWWWWWWW", m_Field);
    }

    static string Report(string name, string before, string after)
    {
        if (after != before || GUI.changed)
            Console.WriteLine("GUITextEntry " + name + " '" + after + "' changed " + GUI.changed);
        GUI.changed = false;
        return after;
    }
}
