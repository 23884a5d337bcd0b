using System;
using ZorvoEngine;

// Writes strings with NULs and other control characters, short and long,
// into the preferences; the next launch reads them back and compares.
public class PrefsControlCharacters : MonoBehaviour
{
    static readonly string[] values = {
        "\0\u0001</string><string>x", "tail\0", "\u00e9\0\u00e9 " + new string('a', 300) + "\0\u001f\u007f",
        "\r\n\t cr lf "};

    static string Escaped(string text)
    {
        string escaped = "";
        foreach (char c in text)
            escaped += c < ' ' || c > '~' ? "\\u" + ((int)c).ToString("x4") : c.ToString();
        return escaped;
    }

    void Start()
    {
        if (!PlayerPrefs.HasKey("written"))
        {
            for (int i = 0; i < values.Length; ++i)
                PlayerPrefs.SetString("value " + i, values[i]);
            PlayerPrefs.SetString("key\0with nul", "keyed");
            PlayerPrefs.SetInt("written", 1);
            PlayerPrefs.Save();
            Console.WriteLine("prefs written");
        }
        else
        {
            for (int i = 0; i < values.Length; ++i)
            {
                string read = PlayerPrefs.GetString("value " + i, "missing");
                Console.WriteLine("value " + i + (read == values[i] ? " matches" : " differs: " + Escaped(read)));
            }
            Console.WriteLine("key with nul: " + PlayerPrefs.GetString("key\0with nul", "missing"));
        }
        Application.Quit();
    }
}
