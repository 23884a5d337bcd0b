using System;
using ZorvoEngine;

// Sits on the main camera. After the camera has drawn, puts a texture in each
// quarter of the screen, in pixels with y down and a margin left blue: a red
// texture in its default colour top left, the green half of a green and white
// texture top right, a white texture tinted (1, 0.5, 0, 2) bottom left and a
// white texture through a flat magenta material bottom right. Once, draws a
// null texture.
public class TextureDrawer : MonoBehaviour
{
    Texture2D m_Red;
    Texture2D m_GreenWhite;
    Texture2D m_White;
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
        m_Magenta = new Material("Shader \"Scenario/Flat\" { Properties { _Color (\"Colour\", Color) = (1, 0, 1, 1) } " +
                                 "SubShader { Pass { Cull Off ZTest Always Lighting Off SetTexture [_MainTex] { constantColor [_Color] combine constant } } } }");
    }

    void OnPostRender()
    {
        float w = Screen.width / 2, h = Screen.height / 2, margin = Screen.width / 16;
        GL.PushMatrix();
        GL.LoadPixelMatrix(0, Screen.width, Screen.height, 0);
        Graphics.DrawTexture(Quarter(0, 0, w, h, margin), m_Red);
        Graphics.DrawTexture(Quarter(w, 0, w, h, margin), m_GreenWhite, new Rect(0, 0, 0.5f, 1), 0, 0, 0, 0);
        Graphics.DrawTexture(Quarter(0, h, w, h, margin), m_White, new Rect(0, 0, 1, 1), 0, 0, 0, 0,
                             new Color(1f, 0.5f, 0f, 2f));
        Graphics.DrawTexture(Quarter(w, h, w, h, margin), m_White, m_Magenta);
        if (!m_NullTried)
        {
            m_NullTried = true;
            Graphics.DrawTexture(Quarter(0, 0, w, h, margin), null);
            Console.WriteLine("TextureDrawer null texture returned");
        }
        GL.PopMatrix();
    }

    static Rect Quarter(float x, float y, float w, float h, float margin)
    {
        return new Rect(x + margin, y + margin, w - 2 * margin, h - 2 * margin);
    }
}
