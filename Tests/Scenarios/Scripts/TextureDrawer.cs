using System;
using ZorvoEngine;

// Sits on the main camera. After the camera has drawn, puts textures in
// cells of the screen, in pixels with y down and a margin left blue: in the
// top row a red texture in its default colour and the green half of a green
// and white texture; in the middle row a white texture tinted (1, 0.5, 0, 2)
// and a white texture through a flat magenta material; across the bottom row
// a texture with a red left and a green top border of 16 texels, kept 16
// pixels wide. Once, draws a null texture.
public class TextureDrawer : MonoBehaviour
{
    Texture2D m_Red;
    Texture2D m_GreenWhite;
    Texture2D m_White;
    Texture2D m_Bordered;
    Material m_Magenta;
    bool m_NullTried;

    static Texture2D Flat(Color left, Color right)
    {
        Texture2D texture = new Texture2D(2, 1, TextureFormat.RGB24, false);
        texture.SetPixels(new Color[] { left, right });
        texture.filterMode = FilterMode.Point;
        texture.Apply();
        return texture;
    }

    void Start()
    {
        m_Red = Flat(Color.red, Color.red);
        m_GreenWhite = Flat(Color.green, Color.white);
        m_White = Flat(Color.white, Color.white);
        m_Bordered = new Texture2D(64, 64, TextureFormat.RGB24, false);
        Color[] texels = new Color[64 * 64];
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texels[y * 64 + x] = y >= 48 ? Color.green : x < 16 ? Color.red : Color.white;
        m_Bordered.SetPixels(texels);
        m_Bordered.filterMode = FilterMode.Point;
        m_Bordered.Apply();
        m_Magenta = new Material("Shader \"Scenario/Flat\" { Properties { _Color (\"Colour\", Color) = (1, 0, 1, 1) } " +
                                 "SubShader { Pass { Cull Off ZTest Always Lighting Off SetTexture [_MainTex] { constantColor [_Color] combine constant } } } }");
    }

    void OnPostRender()
    {
        float w = Screen.width / 2, h = Screen.height / 3, margin = Screen.width / 16;
        GL.PushMatrix();
        GL.LoadPixelMatrix(0, Screen.width, Screen.height, 0);
        Graphics.DrawTexture(Cell(0, 0, w, h, margin), m_Red);
        Graphics.DrawTexture(Cell(w, 0, w, h, margin), m_GreenWhite, new Rect(0, 0, 0.5f, 1), 0, 0, 0, 0);
        Graphics.DrawTexture(Cell(0, h, w, h, margin), m_White, new Rect(0, 0, 1, 1), 0, 0, 0, 0,
                             new Color(1f, 0.5f, 0f, 2f));
        Graphics.DrawTexture(Cell(w, h, w, h, margin), m_White, m_Magenta);
        Graphics.DrawTexture(Cell(0, 2 * h, 2 * w, h, margin), m_Bordered, 16, 0, 16, 0);
        if (!m_NullTried)
        {
            m_NullTried = true;
            Graphics.DrawTexture(Cell(0, 0, w, h, margin), null);
            Console.WriteLine("TextureDrawer null texture returned");
        }
        GL.PopMatrix();
    }

    static Rect Cell(float x, float y, float w, float h, float margin)
    {
        return new Rect(x + margin, y + margin, w - 2 * margin, h - 2 * margin);
    }
}
