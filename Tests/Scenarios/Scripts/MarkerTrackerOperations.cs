using System;
using ZorvoEngine;

// Drives the marker tracker and the trackable behaviour through the AR bridge
// after the AR behaviour on the camera has started, printing what each answers.
public class MarkerTrackerOperations : MonoBehaviour, ITrackableStatusListener
{
    int m_Frame;

    public void OnStatusChanged(int previousStatus, int newStatus)
    {
        Console.WriteLine("listener " + previousStatus + " -> " + newStatus);
    }

    void Update()
    {
        if (++m_Frame != 2)
            return;
        VideoModeData mode = CameraDevice.Instance.GetVideoMode(CameraDevice.CameraDeviceMode.MODE_DEFAULT);
        VideoBGCfgData background = ZEDIRenderer.Instance.GetVideoBackgroundConfig();
        Console.WriteLine("default mode " + mode.width + "x" + mode.height + " background " + background.size.x + "x" +
                          background.size.y + " enabled " + background.enabled);
        Camera arCamera = ZEDIManager.Instance.TrackingCamera;
        Matrix4x4 library = ZEDI.GetProjectionGL(arCamera.nearClipPlane, arCamera.farClipPlane,
                                                 ZEDIBehaviour.GetSurfaceOrientation());
        Console.WriteLine("projection widened " + (arCamera.projectionMatrix[0] / library[0]).ToString("F3") + " " +
                          (arCamera.projectionMatrix[5] / library[5]).ToString("F3"));
        TrackerManager trackers = TrackerManager.Instance;
        Console.WriteLine("unknown tracker " + (trackers.GetTracker(7) == null ? "null" : "found"));
        MarkerTracker tracker = (MarkerTracker)trackers.GetTracker(Tracker.TypeMarkerTracker);
        Console.WriteLine("markers " + tracker.GetNumMarkers());

        MarkerBehaviour created = tracker.CreateMarker(9, "nine", 30f);
        Console.WriteLine("created " + created.TrackableName + " code " + created.MarkerID + " scale " +
                          created.transform.localScale.x + " markers " + tracker.GetNumMarkers());
        MarkerBehaviour lookedUp;
        Console.WriteLine("looked up " + tracker.TryGetMarkerBehaviour(created.TrackableID, out lookedUp) + " " +
                          (lookedUp == created));
        Console.WriteLine("refused code " + (tracker.CreateMarker(100000, "huge", 30f) == null ? "null" : "made"));
        MarkerBehaviour pastTheEnd = tracker.GetMarker(tracker.GetNumMarkers());
        Console.WriteLine("marker past the end " + (pastTheEnd == null ? "null" : "found"));

        created.RegisterStatusListener(this);
        created.OnTrackerUpdate(4);
        created.OnTrackerUpdate(4);
        created.OnTrackerUpdate(2);
        Console.WriteLine("unregistered " + created.UnregisterStatusListener(this) + " " +
                          created.UnregisterStatusListener(this));
        created.OnTrackerUpdate(4);

        // The scale the marker was made with is taken first, then the changed axis wins.
        Console.WriteLine("taken " + created.CorrectScale());
        created.transform.localScale = new Vector3(30f, 60f, 30f);
        Console.WriteLine("corrected " + created.CorrectScale() + " " + created.transform.localScale.x + " " +
                          created.transform.localScale.z + " again " + created.CorrectScale());

        Console.WriteLine("destroyed " + tracker.DestroyMarker(created, true) + " markers " + tracker.GetNumMarkers());
        Console.WriteLine("destroyed again " + tracker.DestroyMarker(created, false));
    }

    void LateUpdate()
    {
        if (m_Frame >= 2 && m_Frame <= 3)
            Console.WriteLine("frame " + m_Frame + " records " + ZEDIManager.Instance.TrackableRecords.Length);
    }
}
