using System;
using ZorvoEngine;

// Prints the picture size and viewport the AR behaviour computes for screens
// and camera modes.
public class VideoBackgroundFitter : MonoBehaviour
{
    static void Fit(int screenWidth, int screenHeight, int modeWidth, int modeHeight)
    {
        VideoBGCfgData config = new VideoBGCfgData();
        Vec2I size;
        bool fitted = ZEDIBehaviour.FitPictureToScreen(screenWidth, screenHeight, modeWidth, modeHeight, out size);
        config.size = size;
        Rect viewport = ZEDIBehaviour.CentredViewport(config, screenWidth, screenHeight);
        Console.WriteLine("fit " + screenWidth + "x" + screenHeight + " " + modeWidth + "x" + modeHeight + ": " +
                          fitted + " " + size.x + "x" + size.y + " at " + viewport.x + "," + viewport.y);
    }

    void Start()
    {
        Fit(480, 320, 640, 480);
        Fit(320, 480, 640, 480);
        Fit(1024, 768, 640, 480);
        Fit(640, 960, 640, 480);
        Fit(480, 320, 0, 0);
    }
}
