using System;
using System.Diagnostics;
using System.Globalization;
using ZorvoEngine;

// Sits beside the AR behaviour and reports every tracking update: which
// camera frame the tracker saw (the number the demo's sequence draws into
// its top left corner), the time since the previous update (the player's
// frame time: the library tracks on its camera thread, so the update itself
// only collects the results), and each trackable's status and pose as the
// plug-in's records give them (position, then the orientation quaternion x,
// y, z, w, target to camera in the engine's convention for the screen's
// orientation). Found and lost events are printed as they happen. When the
// camera starts its pictures again the player quits: the sequence has been
// played once.
public class TrackingReporter : MonoBehaviour, ITrackingUpdateListener
{
    // As the sequence draws it: twelve cells of eight pixels from (8, 8), most
    // significant bit first, and the same cells inverted below them.
    const int CodeBits = 12;
    const int CodeCell = 8;

    class StatusReporter : ITrackableStatusListener
    {
        readonly TrackableBehaviour m_Trackable;

        public StatusReporter(TrackableBehaviour trackable)
        {
            m_Trackable = trackable;
        }

        public void OnStatusChanged(int previousStatus, int newStatus)
        {
            bool seen = TrackableBehaviour.IsSeen(newStatus);
            if (seen == TrackableBehaviour.IsSeen(previousStatus))
                return;
            Console.WriteLine("event " + m_Trackable.TrackableName + (seen ? " found" : " lost") + " at frame " +
                              Time.frameCount);
        }
    }

    TrackableBehaviour[] m_Trackables;
    readonly Stopwatch m_FrameTime = new Stopwatch();
    int m_LastCameraFrame = -1;

    void Start()
    {
        CameraDevice.Instance.SetFrameFormat(Image.PIXEL_FORMAT.GRAYSCALE, true);
        GetComponent<ZEDIBehaviour>().RegisterTrackingUpdateListener(this);
        ZorvoEngine.Object[] found = FindObjectsOfType(typeof(TrackableBehaviour));
        m_Trackables = new TrackableBehaviour[found.Length];
        for (int i = 0; i < found.Length; i++)
        {
            m_Trackables[i] = (TrackableBehaviour)found[i];
            m_Trackables[i].RegisterStatusListener(new StatusReporter(m_Trackables[i]));
        }
    }

    public void OnTrackingUpdated()
    {
        double frameMilliseconds = m_FrameTime.IsRunning ? m_FrameTime.Elapsed.TotalMilliseconds : 0.0;
        m_FrameTime.Reset();
        m_FrameTime.Start();
        int cameraFrame = CameraFrame();
        if (cameraFrame >= 0 && cameraFrame < m_LastCameraFrame)
        {
            Console.WriteLine("sequence played at frame " + Time.frameCount);
            Application.Quit();
            return;
        }
        m_LastCameraFrame = Math.Max(m_LastCameraFrame, cameraFrame);
        string frame = "track frame " + Time.frameCount + " camera " + cameraFrame + " orientation " +
                       ZEDIBehaviour.GetSurfaceOrientation() + " ms " +
                       frameMilliseconds.ToString("F2", CultureInfo.InvariantCulture);
        TrackableData[] records = ZEDIManager.Instance.TrackableRecords;
        foreach (TrackableBehaviour trackable in m_Trackables)
        {
            string line = frame + " " + trackable.TrackableName + " status " + trackable.CurrentStatus;
            for (int i = 0; i < records.Length; i++)
            {
                if (records[i].id == trackable.TrackableID && TrackableBehaviour.IsSeen(records[i].status))
                    line += " pose " + Pose(records[i].pose);
            }
            Console.WriteLine(line);
        }
    }

    static string Pose(PoseData pose)
    {
        float[] values = {pose.positionX, pose.positionY, pose.positionZ, pose.orientationX, pose.orientationY,
                          pose.orientationZ, pose.orientationW};
        string text = "";
        foreach (float value in values)
            text += (text.Length > 0 ? " " : "") + value.ToString("R", CultureInfo.InvariantCulture);
        return text;
    }

    // The sequence's frame number, or -1 without a camera image or a code in it.
    static int CameraFrame()
    {
        Image image = CameraDevice.Instance.GetCameraImage(Image.PIXEL_FORMAT.GRAYSCALE);
        if (image == null || image.Pixels == null || image.Width < CodeCell * (CodeBits + 2) ||
            image.Height < CodeCell * 3)
            return -1;
        int frame = 0;
        for (int bit = 0; bit < CodeBits; bit++)
        {
            int x = CodeCell * (bit + 1) + CodeCell / 2;
            bool set = image.Pixels[image.Stride * (CodeCell + CodeCell / 2) + x] > 128;
            bool inverted = image.Pixels[image.Stride * (2 * CodeCell + CodeCell / 2) + x] > 128;
            if (set == inverted)
                return -1;
            frame = frame * 2 + (set ? 1 : 0);
        }
        return frame;
    }
}
