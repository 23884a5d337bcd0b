using System;
using ZorvoEngine;

// Asks for a screenshot and quits on the next frame, whose start presents and
// captures the shot: the picture is still being written while the player goes down.
public class ScreenshotBeforeQuit : MonoBehaviour
{
    int m_Frames;

    void Update()
    {
        ++m_Frames;
        if (m_Frames == 3)
        {
            Console.WriteLine("screenshot folder " + Application.persistentDataPath);
            Application.CaptureScreenshot("before-quit.png");
        }
        else if (m_Frames == 4)
            Application.Quit();
    }
}
