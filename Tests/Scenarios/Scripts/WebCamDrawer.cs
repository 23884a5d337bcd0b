using System;
using ZorvoEngine;

// Sits on the main camera. Lists the cameras, plays the first into a
// WebCamTexture and, once a picture has arrived, prints its size and the
// colours of its four corners read back three ways, and draws it over the
// whole screen after the camera has drawn. A second texture names a camera
// that does not exist.
public class WebCamDrawer : MonoBehaviour
{
    WebCamTexture m_Texture;
    bool m_Reported;

    static string Bytes(Color32 c)
    {
        return c.r + " " + c.g + " " + c.b + " " + c.a;
    }

    static string Bytes(Color c)
    {
        return Bytes((Color32)c);
    }

    void Start()
    {
        WebCamDevice[] devices = WebCamTexture.devices;
        Console.WriteLine("webcam devices " + devices.Length + " front " + devices[0].frontFacing);
        m_Texture = new WebCamTexture();
        Console.WriteLine("webcam requested " + m_Texture.requestedWidth + " " + m_Texture.requestedHeight + " " +
                          m_Texture.requestedFPS + " named as the first " + (m_Texture.deviceName == devices[0].name));
        Console.WriteLine("webcam before play " + m_Texture.width + "x" + m_Texture.height + " " + m_Texture.isPlaying);
        m_Texture.GetPixel(0, 0);
        m_Texture.Play();

        WebCamTexture missing = new WebCamTexture("no such camera", 640, 480, 30);
        missing.Play();
        Console.WriteLine("missing camera playing " + missing.isPlaying + " " + missing.requestedFPS + " pixel " +
                          Bytes(missing.GetPixel(1, 1)));
    }

    void Update()
    {
        if (m_Reported || !m_Texture.didUpdateThisFrame)
            return;
        m_Reported = true;
        int w = m_Texture.width, h = m_Texture.height;
        Color32[] all = m_Texture.GetPixels32();
        Color[] top = m_Texture.GetPixels(0, h - 1, w, 1);
        Console.WriteLine("webcam picture " + w + "x" + h + " " + all.Length);
        Console.WriteLine("webcam bottom left " + Bytes(all[0]) + " bottom right " + Bytes(all[w - 1]));
        Console.WriteLine("webcam top left " + Bytes(top[0]) + " top right " + Bytes(m_Texture.GetPixel(w - 1, h - 1)));
        Console.WriteLine("webcam wrong length " + (m_Texture.GetPixels32(new Color32[3]) == null));
    }

    void OnPostRender()
    {
        if (!m_Reported)
            return;
        GL.PushMatrix();
        GL.LoadPixelMatrix(0, Screen.width, Screen.height, 0);
        Graphics.DrawTexture(new Rect(0, 0, Screen.width, Screen.height), m_Texture);
        GL.PopMatrix();
    }
}
