using System;
using System.Collections;
using ZorvoEngine;

// Makes textures from the PNG at ZORVO_SCENARIO_URL: one before the download
// has finished, one from the finished download, one loaded into a texture of
// its own, and one that is not readable, and prints what each holds.
public class WWWTextureLoader : MonoBehaviour
{
    static void Print(string label, Texture2D texture)
    {
        string line = "WWWTextureLoader " + label + " " + texture.width + "x" + texture.height + " format " + (int)texture.format;
        foreach (Color32 pixel in texture.GetPixels32())
            line += " " + pixel.r + "," + pixel.g + "," + pixel.b + "," + pixel.a;
        Console.WriteLine(line);
    }

    IEnumerator Start()
    {
        string url = Environment.GetEnvironmentVariable("ZORVO_SCENARIO_URL");
        Texture2D early = WWW.GetTextureFromURL(url);
        Console.WriteLine("WWWTextureLoader early " + early.width + "x" + early.height + " format " + (int)early.format +
                          " red " + early.GetPixel(3, 0) + " white " + early.GetPixel(0, 0));

        WWW www = new WWW(url);
        yield return www;
        Print("texture", www.texture);

        Texture2D target = new Texture2D(2, 2, TextureFormat.RGB24, false);
        www.LoadImageIntoTexture(target);
        Print("loaded", target);

        Texture2D locked = www.textureNonReadable;
        try
        {
            locked.GetPixel(0, 0);
            Console.WriteLine("WWWTextureLoader read an unreadable texture");
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("WWWTextureLoader unreadable " + locked.width + "x" + locked.height + ": " + e.Message);
        }

        www.Dispose();
        try
        {
            www.LoadImageIntoTexture(target);
        }
        catch (NullReferenceException e)
        {
            Console.WriteLine("WWWTextureLoader disposed: " + e.Message);
        }
        Application.Quit();
    }
}
