using System;
using ZorvoEngine;

// Hands the plug-in a red square texture of its own for the camera picture instead
// of the plug-in's drawing, once the AR behaviour has started the camera, and
// draws that texture over the whole screen every frame.
public class VideoTextureDrawer : MonoBehaviour
{
    int m_Frame;
    Texture2D m_Texture;

    void Awake()
    {
        ZEDIRenderer.Instance.PluginDrawsBackground = false;
        m_Texture = new Texture2D(512, 512, TextureFormat.RGB24, false);
        Color[] red = new Color[512 * 512];
        for (int i = 0; i < red.Length; i++)
            red[i] = Color.red;
        m_Texture.SetPixels(red);
        m_Texture.Apply(false, false);
    }

    void Update()
    {
        if (++m_Frame == 2)
            Console.WriteLine("texture handed over " +
                              ZEDIRenderer.Instance.SetVideoTextureID(m_Texture.GetNativeTextureID()));
    }

    void OnGUI()
    {
        GUI.DrawTexture(new Rect(0, 0, Screen.width, Screen.height), m_Texture);
    }
}
