using System;
using ZorvoEngine;

// Writes "HELLO" on the text mesh "Sign", whose font renders its glyphs at
// run time, doubles its font size at the fourth frame and gives the font new
// names, which starts its atlas again, at the sixth.
public class DynamicSignWriter : MonoBehaviour
{
    TextMesh m_Sign;

    void Start()
    {
        m_Sign = GameObject.Find("Sign").GetComponent<TextMesh>();
        m_Sign.text = "HELLO";
        Font font = m_Sign.font;
        Console.WriteLine("DynamicSignWriter font " + font.name + " names " + string.Join(",", font.fontNames) +
                          " has H " + font.HasCharacter('H') + " has CJK " + font.HasCharacter('\u4e00'));
    }

    void Update()
    {
        if (Time.frameCount == 3)
            Console.WriteLine("DynamicSignWriter atlas " + m_Sign.font.material.mainTexture.width + " x " +
                              m_Sign.font.material.mainTexture.height);
        if (Time.frameCount == 4)
            m_Sign.fontSize = 32;
        if (Time.frameCount == 6)
        {
            m_Sign.font.fontNames = new string[] { "DejaVu Sans", "Sans" };
            Console.WriteLine("DynamicSignWriter names now " + string.Join(",", m_Sign.font.fontNames));
        }
    }
}
