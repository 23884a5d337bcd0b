using System;
using ZorvoEngine;

// Asks the plug-in for the camera picture as a texture instead of its own
// drawing, and prints the texture information each frame.
public class VideoTextureReporter : MonoBehaviour
{
    int m_Frame;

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
    }
}
