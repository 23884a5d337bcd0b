using System;
using ZorvoEngine;

// Makes a texture on two frames in a row and one more after many frames that
// make none, and prints how far apart their GL names are each time.
public class TextureNameProbe : MonoBehaviour
{
    const int FramesBetween = 300;
    int[] names = new int[3];
    int made;
    int lastFrame;

    void Update()
    {
        if (made == 3)
            return;
        if (made == 2 && Time.frameCount < lastFrame + FramesBetween)
            return;
        names[made++] = new Texture2D(2, 2).GetNativeTextureID();
        lastFrame = Time.frameCount;
        if (made == 3)
        {
            Console.WriteLine("TextureNameProbe next frame " + (names[1] - names[0]) + ", after " + FramesBetween +
                              " frames " + (names[2] - names[1]));
            Application.Quit();
        }
    }
}
