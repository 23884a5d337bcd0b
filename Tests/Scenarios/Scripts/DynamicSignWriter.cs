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
        // A second text mesh, behind the camera, with every printable character at 64 pixels:
        // the atlas has to grow, and the sign is laid out again into the grown one.
        if (Time.frameCount == 2)
        {
            GameObject big = new GameObject("Big");
            big.transform.position = new Vector3(0f, 0f, -100f);
            big.AddComponent("MeshRenderer");
            big.renderer.sharedMaterial = m_Sign.renderer.sharedMaterial;
            TextMesh all = big.AddComponent<TextMesh>();
            all.font = m_Sign.font;
            all.fontSize = 64;
            string text = "";
            for (char c = '!'; c <= '~'; ++c)
                text += c;
            all.text = text;
        }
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
