using System;
using ZorvoEngine;

// Asks the AR bridge, once the AR behaviour has started the camera and the
// marker tracker, for what the camera offers, the torch, the scene marker's
// id by name, a marker resize and the bits of each camera image format.
public class BridgeQueries : MonoBehaviour
{
    int m_Frame;

    void Update()
    {
        if (++m_Frame != 2)
            return;
        CameraDevice camera = CameraDevice.Instance;
        Console.WriteLine("video modes " + camera.GetNumVideoModes());
        Console.WriteLine("torch on " + camera.SetFlashTorchMode(true) + " off " + camera.SetFlashTorchMode(false));

        ZEDIManager manager = ZEDIManager.Instance;
        MarkerTracker tracker = (MarkerTracker)TrackerManager.Instance.GetTracker(Tracker.TypeMarkerTracker);
        MarkerBehaviour five = tracker.GetMarker(0);
        Console.WriteLine("marker id five " + (manager.GetMarkerId("five") == five.TrackableID) + " none " +
                          manager.GetMarkerId("none"));
        Console.WriteLine("resized " + manager.SetMarkerSize(0, new Vector2(80f, 80f)) + " past the end " +
                          manager.SetMarkerSize(tracker.GetNumMarkers(), new Vector2(80f, 80f)));
        foreach (Image.PIXEL_FORMAT format in Enum.GetValues(typeof(Image.PIXEL_FORMAT)))
            Console.WriteLine("bits " + format + " " + manager.GetBitsPerPixel(format));
    }
}
