using System;
using ZorvoEngine;

// Gives its own camera numbers it cannot use, printing what the camera keeps,
// then puts it back and lets it draw.
public class CameraNumberGuard : MonoBehaviour
{
    Camera m_Eye;

    static string Show(Rect r)
    {
        return r.x + " " + r.y + " " + r.width + " " + r.height;
    }

    void Start()
    {
        m_Eye = new GameObject("Eye", typeof(Camera)).camera;
        m_Eye.fieldOfView = float.NaN;
        Console.WriteLine("CameraNumberGuard fov " + m_Eye.fieldOfView);
        m_Eye.nearClipPlane = -1f;
        Console.WriteLine("CameraNumberGuard near " + m_Eye.nearClipPlane + " far " + m_Eye.farClipPlane);
        m_Eye.farClipPlane = 0f;
        Console.WriteLine("CameraNumberGuard near " + m_Eye.nearClipPlane + " far " + m_Eye.farClipPlane);
        m_Eye.rect = new Rect(float.NaN, 0f, 1f, 1f);
        Console.WriteLine("CameraNumberGuard rect " + Show(m_Eye.rect));
        m_Eye.rect = new Rect(-3f, -3f, 1f, 1f);
        Console.WriteLine("CameraNumberGuard rect " + Show(m_Eye.rect));
        m_Eye.rect = new Rect(0f, 0f, 1e30f, 1e30f);
        Console.WriteLine("CameraNumberGuard pixels " + (m_Eye.pixelWidth == Screen.width) + " " +
                          (m_Eye.pixelHeight == Screen.height));
        m_Eye.orthographic = true;
        m_Eye.orthographicSize = float.PositiveInfinity;
        Console.WriteLine("CameraNumberGuard orthographic size " + m_Eye.orthographicSize);
        m_Eye.aspect = float.NaN;
        m_Eye.depth = float.NegativeInfinity;
        Console.WriteLine("CameraNumberGuard aspect finite " + !float.IsNaN(m_Eye.aspect) + " depth " + m_Eye.depth);
        m_Eye.orthographic = false;
        m_Eye.rect = new Rect(0f, 0f, 1f, 1f);
        m_Eye.farClipPlane = 100f;
    }

    void Update()
    {
        if (Time.frameCount == 3)
            Console.WriteLine("CameraNumberGuard draws " + Show(m_Eye.pixelRect) + " near " + m_Eye.nearClipPlane +
                              " far " + m_Eye.farClipPlane + " fov " + m_Eye.fieldOfView);
    }
}
