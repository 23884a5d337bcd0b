using System;
using System.Runtime.InteropServices;
using ZorvoEngine;

// Starts the AR library's camera and a marker tracker through the player's
// exported functions, as the AR bridge does, and prints what they answer:
// first binding the tracker to the started camera, then in the order the
// library asks for (tracker before camera).
public class ARCameraProbe : MonoBehaviour
{
    [StructLayout(LayoutKind.Sequential)]
    struct VideoModeData
    {
        public int width;
        public int height;
        public float frameRate;
    }

    [DllImport("__Internal")]
    static extern int cameraDeviceInitCamera();
    [DllImport("__Internal")]
    static extern int cameraDeviceGetNumVideoModes();
    [DllImport("__Internal")]
    static extern void cameraDeviceGetVideoMode(int index, ref VideoModeData mode);
    [DllImport("__Internal")]
    static extern int cameraDeviceStartCamera();
    [DllImport("__Internal")]
    static extern int cameraDeviceStopCamera();
    [DllImport("__Internal")]
    static extern int cameraDeviceDeinitCamera();
    [DllImport("__Internal")]
    static extern int trackerManagerInitTracker(int type);
    [DllImport("__Internal")]
    static extern int markerTrackerCreateMarker(int markerId, string name, float size);
    [DllImport("__Internal")]
    static extern int markerTrackerStart();

    void Start()
    {
        Console.WriteLine("camera init " + cameraDeviceInitCamera());
        int count = cameraDeviceGetNumVideoModes();
        Console.WriteLine("video modes " + count);
        for (int i = 0; i < count; ++i)
        {
            VideoModeData mode = new VideoModeData();
            cameraDeviceGetVideoMode(i, ref mode);
            Console.WriteLine("video mode " + i + ": " + mode.width + " x " + mode.height + " at " + mode.frameRate);
        }
        Console.WriteLine("camera start " + cameraDeviceStartCamera());
        StartMarkerTracker();

        Console.WriteLine("camera stop " + cameraDeviceStopCamera() + " deinit " + cameraDeviceDeinitCamera());
        StartMarkerTracker();
        Console.WriteLine("camera init " + cameraDeviceInitCamera() + " start " + cameraDeviceStartCamera());
        Console.WriteLine("marker tracker start " + markerTrackerStart());
    }

    void StartMarkerTracker()
    {
        Console.WriteLine("marker tracker init " + trackerManagerInitTracker(1));
        Console.WriteLine("marker created " + markerTrackerCreateMarker(5, "m", 40.0f));
        Console.WriteLine("marker tracker start " + markerTrackerStart());
    }
}
