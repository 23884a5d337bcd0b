using System;
using System.IO;
using ZorvoEngine;

// Paints a texture, saves it as PNG under the persistent data folder, loads
// the file back into a second texture and prints what came back.
public class TexturePainter : MonoBehaviour
{
    void Start()
    {
        Texture2D painted = new Texture2D(4, 2, TextureFormat.ARGB32, false);
        Color[] colors = new Color[8];
        for (int i = 0; i < colors.Length; ++i)
            colors[i] = new Color(i / 7f, 1f - i / 7f, i % 2, 1f);
        painted.SetPixels(colors);
        painted.SetPixel(3, 1, new Color(0.2f, 0.4f, 0.6f, 0.8f));
        painted.Apply();

        byte[] png = painted.EncodeToPNG();
        string path = Path.Combine(Application.persistentDataPath, "painted.png");
        File.WriteAllBytes(path, png);
        Console.WriteLine("TexturePainter wrote " + Path.GetFileName(path));

        Texture2D loaded = new Texture2D(1, 1);
        bool decoded = loaded.LoadImage(File.ReadAllBytes(path));
        Console.WriteLine("TexturePainter loaded " + decoded + " " + loaded.width + "x" + loaded.height);
        Color32[] pixels = loaded.GetPixels32();
        for (int i = 0; i < pixels.Length; ++i)
            Console.WriteLine("TexturePainter pixel " + i + " " + pixels[i].r + " " + pixels[i].g + " " + pixels[i].b + " " + pixels[i].a);

        loaded.Apply(false, true);
        try
        {
            loaded.GetPixel(0, 0);
            Console.WriteLine("TexturePainter read an unreadable texture");
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("TexturePainter refused: " + e.Message);
        }
        try
        {
            new Texture2D(10001, 4);
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("TexturePainter create refused: " + e.Message);
        }
    }
}
