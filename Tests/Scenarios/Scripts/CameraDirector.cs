using System;
using ZorvoEngine;

// Sits on the main camera's object. Says what the camera is at the start;
// after a few frames narrows the field of view, clears to green instead and
// steps the camera down; a few frames later stops drawing every layer.
public class CameraDirector : MonoBehaviour
{
    int m_Frames;

    void Start()
    {
        Camera own = camera;
        Console.WriteLine("CameraDirector start fov " + own.fieldOfView + " clear " + own.clearFlags + " depth " +
                          own.depth + " cameras " + Camera.allCameras.Length + " same " + (gameObject.camera == own));
        Vector3 centre = own.WorldToScreenPoint(Vector3.zero);
        Console.WriteLine("CameraDirector origin on screen " + (centre.x / own.pixelWidth).ToString("F2") + " " +
                          (centre.y / own.pixelHeight).ToString("F2") + " " + centre.z.ToString("F2"));
        Vector3 back = own.ViewportToWorldPoint(own.WorldToViewportPoint(new Vector3(0.5f, -0.25f, 2f)));
        Console.WriteLine("CameraDirector main " + (Camera.main == own) + " round trip " + back.x.ToString("F2") + " " +
                          back.y.ToString("F2") + " " + back.z.ToString("F2"));
    }

    void Update()
    {
        ++m_Frames;
        Camera own = camera;
        if (m_Frames == 8)
        {
            own.cullingMask = 0;
            Console.WriteLine("CameraDirector culling mask " + own.cullingMask);
        }
        if (m_Frames != 4)
            return;
        own.fieldOfView = 30f;
        own.backgroundColor = new Color(0f, 1f, 0f, 1f);
        transform.position = new Vector3(0f, -0.25f, -5f);
        Console.WriteLine("CameraDirector changed fov " + own.fieldOfView + " background " + own.backgroundColor.g);
    }
}
