using System;
using ZorvoEngine;

// Prints the main camera's pixel size on the first frame and whenever it changes.
public class CameraSizeReporter : MonoBehaviour
{
    float m_Width = -1;
    float m_Height = -1;

    void Update()
    {
        Camera camera = Camera.main;
        if (camera == null || (camera.pixelWidth == m_Width && camera.pixelHeight == m_Height))
            return;
        m_Width = camera.pixelWidth;
        m_Height = camera.pixelHeight;
        Console.WriteLine("camera pixels " + m_Width + " " + m_Height);
    }
}
