using System;
using ZorvoEngine;

// Sits on the main camera's object and asks it for depth and depth-normals
// textures, after putting a magenta and a cyan texture in their global places.
// After the camera's render it covers the screen with each global in turn, in
// fixed function, and prints the colour in the middle: a camera that drew its
// depth textures has put them in place of the stand-ins.
public class DepthTexturesAbsent : MonoBehaviour
{
    const string kShowGlobal =
        "Shader \"Scenario/ShowGlobal\" { SubShader { " +
        "Pass { Cull Off ZTest Always ZWrite Off Lighting Off SetTexture [_CameraDepthTexture] { combine texture } } " +
        "Pass { Cull Off ZTest Always ZWrite Off Lighting Off SetTexture [_CameraDepthNormalsTexture] { combine texture } } } }";

    Material shown;
    Texture2D read;
    bool printed;

    static Texture2D Plain(Color colour)
    {
        Texture2D texture = new Texture2D(2, 2, TextureFormat.RGB24, false);
        texture.SetPixels(new Color[] { colour, colour, colour, colour });
        texture.Apply();
        return texture;
    }

    void Start()
    {
        Shader.SetGlobalTexture("_CameraDepthTexture", Plain(Color.magenta));
        Shader.SetGlobalTexture("_CameraDepthNormalsTexture", Plain(Color.cyan));
        GetComponent<Camera>().depthTextureMode = DepthTextureMode.Depth | DepthTextureMode.DepthNormals;
        shown = new Material(kShowGlobal);
        read = new Texture2D(4, 4, TextureFormat.RGB24, false);
        Console.WriteLine("DepthTexturesAbsent mode " + (int)GetComponent<Camera>().depthTextureMode);
    }

    string Show(int pass)
    {
        GL.PushMatrix();
        GL.LoadOrtho();
        shown.SetPass(pass);
        GL.Begin(GL.QUADS);
        GL.TexCoord2(0, 0);
        GL.Vertex3(0, 0, 0);
        GL.TexCoord2(1, 0);
        GL.Vertex3(1, 0, 0);
        GL.TexCoord2(1, 1);
        GL.Vertex3(1, 1, 0);
        GL.TexCoord2(0, 1);
        GL.Vertex3(0, 1, 0);
        GL.End();
        GL.PopMatrix();
        read.ReadPixels(new Rect(Screen.width / 2 - 2, Screen.height / 2 - 2, 4, 4), 0, 0);
        Color32 pixel = read.GetPixel(1, 1);
        return pixel.r + " " + pixel.g + " " + pixel.b;
    }

    void OnPostRender()
    {
        if (printed || Time.frameCount < 2)
            return;
        printed = true;
        Console.WriteLine("DepthTexturesAbsent depth " + Show(0));
        Console.WriteLine("DepthTexturesAbsent depth normals " + Show(1));
    }
}
