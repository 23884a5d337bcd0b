using System;
using System.Collections;
using ZorvoEngine;

// Reads the screen into magenta textures: once from Update, which the player
// runs after its rendering, and once from a coroutine at the end of the frame,
// which reads at once.
public class ScreenReader : MonoBehaviour
{
    Texture2D fromUpdate;
    int readFrame = -1;

    static Texture2D Magenta()
    {
        Texture2D texture = new Texture2D(4, 4, TextureFormat.RGB24, false);
        Color[] colors = new Color[16];
        for (int i = 0; i < colors.Length; ++i)
            colors[i] = new Color(1f, 0f, 1f, 1f);
        texture.SetPixels(colors);
        texture.Apply();
        return texture;
    }

    static string Describe(Texture2D texture)
    {
        Color32 pixel = texture.GetPixel(1, 1);
        return pixel.r + " " + pixel.g + " " + pixel.b;
    }

    IEnumerator Start()
    {
        fromUpdate = Magenta();
        yield return new WaitForEndOfFrame();
        Texture2D atEnd = Magenta();
        atEnd.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
        Console.WriteLine("ScreenReader at end of frame " + Describe(atEnd));
    }

    void Update()
    {
        if (readFrame < 0)
        {
            fromUpdate.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
            Console.WriteLine("ScreenReader queued " + Describe(fromUpdate));
            readFrame = Time.frameCount;
        }
        else if (Time.frameCount == readFrame + 1)
        {
            Console.WriteLine("ScreenReader next frame " + Describe(fromUpdate));
        }
    }
}
