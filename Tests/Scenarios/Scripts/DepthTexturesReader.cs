using System;
using ZorvoEngine;

// Sits on the main camera's object and asks it for depth and depth-normals textures.
// After the camera's render, while the textures are still the camera's, copies
// each into an ARGB32 render texture (the screen may hold fewer bits) and
// prints what shows at the middle, where the cube is, and in a corner, where
// nothing is.
public class DepthTexturesReader : MonoBehaviour
{
    Mesh quad;
    Material shown;
    Texture2D read;
    bool printed;

    void Start()
    {
        GetComponent<Camera>().depthTextureMode = DepthTextureMode.Depth | DepthTextureMode.DepthNormals;
        quad = new Mesh();
        quad.vertices = new Vector3[] {
            new Vector3(-1, -1, 0), new Vector3(1, -1, 0), new Vector3(1, 1, 0), new Vector3(-1, 1, 0)
        };
        quad.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
        shown = new Material(Shader.Find("Scenario/ShowDepthTextures"));
        read = new Texture2D(4, 4, TextureFormat.ARGB32, false);
        Console.WriteLine("DepthTexturesReader mode " + (int)GetComponent<Camera>().depthTextureMode);
    }

    string Read(int x, int y)
    {
        read.ReadPixels(new Rect(x, y, 4, 4), 0, 0);
        Color32 pixel = read.GetPixel(1, 1);
        return pixel.r + " " + pixel.g + " " + pixel.b + " " + pixel.a;
    }

    void OnPostRender()
    {
        if (printed || Time.frameCount < 2)
            return;
        printed = true;
        RenderTexture copy = RenderTexture.GetTemporary(Screen.width, Screen.height, 0, RenderTextureFormat.ARGB32);
        RenderTexture.active = copy;
        shown.SetPass(0);
        Graphics.DrawMeshNow(quad, Matrix4x4.identity);
        Console.WriteLine("DepthTexturesReader cube " + Read(Screen.width / 2 - 2, Screen.height / 2 - 2));
        Console.WriteLine("DepthTexturesReader background " + Read(0, 0));
        shown.SetPass(1);
        Graphics.DrawMeshNow(quad, Matrix4x4.identity);
        Console.WriteLine("DepthTexturesReader depth cube " + Read(Screen.width / 2 - 2, Screen.height / 2 - 2));
        Console.WriteLine("DepthTexturesReader depth background " + Read(0, 0));
        RenderTexture.active = null;
        RenderTexture.ReleaseTemporary(copy);
    }
}
