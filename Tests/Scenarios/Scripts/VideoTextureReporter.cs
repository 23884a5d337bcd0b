using System;
using ZorvoEngine;

// Asks the plug-in for the camera picture as a texture instead of its own
// drawing, and prints the texture information each frame; quits on the second
// frame that has it, however late the camera's pictures come.
public class VideoTextureReporter : MonoBehaviour
{
    int m_Frame;
    int m_Available;

    void Awake()
    {
        ZEDIRenderer.Instance.PluginDrawsBackground = false;
    }

    void LateUpdate()
    {
        m_Frame++;
        VideoTextureInfo info = ZEDIRenderer.Instance.GetVideoTextureInfo();
        Console.WriteLine("frame " + m_Frame + " texture available " +
                          ZEDIRenderer.Instance.IsVideoBackgroundInfoAvailable() + " " + info.textureSize.x + "x" +
                          info.textureSize.y + " image " + info.imageSize.x + "x" + info.imageSize.y);
        if (ZEDIRenderer.Instance.IsVideoBackgroundInfoAvailable() && ++m_Available == 2)
            Application.Quit();
    }
}
