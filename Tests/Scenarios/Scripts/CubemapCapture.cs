using System;
using ZorvoEngine;

// Sits on the main camera's object, which looks at a red cube along +z over
// a blue clear colour. Renders the scene into a white cubemap with only the
// first face, then with every face, and says what the faces' centres hold;
// then tries the targets that are refused.
public class CubemapCapture : MonoBehaviour
{
    const int kSize = 16;

    void Start()
    {
        Cubemap cubemap = new Cubemap(kSize, TextureFormat.ARGB32, false);
        Color[] white = new Color[kSize * kSize];
        for (int i = 0; i < white.Length; ++i)
            white[i] = Color.white;
        for (int face = 0; face < 6; ++face)
            cubemap.SetPixels(white, (CubemapFace)face);
        cubemap.Apply();

        Console.WriteLine("CubemapCapture first face " + camera.RenderToCubemap(cubemap, 1) + Centres(cubemap));
        Console.WriteLine("CubemapCapture every face " + camera.RenderToCubemap(cubemap) + Centres(cubemap));

        RenderTexture cube = new RenderTexture(kSize, kSize, 16);
        cube.isCubemap = true;
        Console.WriteLine("CubemapCapture cube render texture " + camera.RenderToCubemap(cube));
        Console.WriteLine("CubemapCapture flat render texture " + camera.RenderToCubemap(new RenderTexture(kSize, kSize, 16)));
        Console.WriteLine("CubemapCapture null cubemap " + camera.RenderToCubemap((Cubemap)null));
        Console.WriteLine("CubemapCapture null render texture " + camera.RenderToCubemap((RenderTexture)null, 63));

        // The target is checked before the camera: a destroyed camera logs for a null target and raises for a real one.
        GameObject spare = new GameObject("Spare");
        Camera gone = spare.AddComponent<Camera>();
        DestroyImmediate(spare);
        Console.WriteLine("CubemapCapture destroyed camera, null cubemap " + gone.RenderToCubemap((Cubemap)null, 63));
        try
        {
            gone.RenderToCubemap(cubemap);
            Console.WriteLine("CubemapCapture destroyed camera rendered");
        }
        catch (Exception e)
        {
            Console.WriteLine("CubemapCapture destroyed camera raises " + e.GetType().Name);
        }
    }

    static string Centres(Cubemap cubemap)
    {
        string text = "";
        for (int face = 0; face < 6; ++face)
        {
            Color c = cubemap.GetPixel((CubemapFace)face, kSize / 2, kSize / 2);
            text += " " + (CubemapFace)face + " " + c.r.ToString("F0") + c.g.ToString("F0") + c.b.ToString("F0");
        }
        return text;
    }
}
