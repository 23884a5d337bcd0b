using System;
using ZorvoEngine;

// Asks for a screenshot in frame 3 without reading any data path first.
public class ScreenshotOnFreshRoot : MonoBehaviour
{
    int m_Frames;

    void Update()
    {
        if (++m_Frames == 3)
            Application.CaptureScreenshot("fresh.png");
    }
}
