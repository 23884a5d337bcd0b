using System;
using System.Runtime.InteropServices;
using ZorvoEngine;

// Starts the image tracker on the data set "set.xml" of the working folder
// through the player's exported functions and prints the target's id and two
// entries of the projection (upright screen), then prints each frame the image
// targets the frame update reports as detected or tracked, with their camera
// distance and the length of their offset across the view.
public class ImageTargetReporter : MonoBehaviour
{
    const int ImageTrackerType = 0;
    const int PlainPathStorage = 2;
    const int RecordCount = 4;

    IntPtr m_Records;
    int m_Frame;
    int m_Reported;

    // Reports after which the player quits; none quits.
    protected virtual int ReportsBeforeQuitting { get { return 0; } }

    void Start()
    {
        int tracker = ZEDINative.trackerManagerInitTracker(ImageTrackerType);
        int camera = ZEDINative.cameraDeviceInitCamera() + ZEDINative.cameraDeviceStartCamera();
        IntPtr dataSet = ZEDINative.imageTrackerCreateDataSet();
        int loaded = ZEDINative.dataSetLoad("set.xml", PlainPathStorage, dataSet);
        int activated = ZEDINative.imageTrackerActivateDataSet(dataSet);
        Console.WriteLine("ready " + tracker + camera + loaded + activated + ZEDINative.imageTrackerStart());
        Console.WriteLine("cover id " + ZEDINative.trackableGetId("cover", dataSet));
        m_Records = Marshal.AllocHGlobal(RecordCount * Marshal.SizeOf(typeof(TrackableData)));
        IntPtr projection = Marshal.AllocHGlobal(16 * 4);
        ZEDINative.getProjectionGL(1f, 100f, projection, 0);
        float[] matrix = new float[16];
        Marshal.Copy(projection, matrix, 0, 16);
        Marshal.FreeHGlobal(projection);
        Console.WriteLine("projection " + matrix[1] + " " + matrix[4]);
    }

    void Update()
    {
        ++m_Frame;
        int active = ZEDINative.updateZEDI(m_Records, RecordCount, IntPtr.Zero, 0, IntPtr.Zero, 0, 1, 0);
        for (int i = 0; i < RecordCount; ++i)
        {
            IntPtr at = new IntPtr(m_Records.ToInt64() + i * Marshal.SizeOf(typeof(TrackableData)));
            TrackableData record = (TrackableData)Marshal.PtrToStructure(at, typeof(TrackableData));
            if (record.status != 3 && record.status != 4)
                continue;
            PoseData pose = record.pose;
            float across = (float)Math.Sqrt(pose.positionX * pose.positionX + pose.positionY * pose.positionY);
            Console.WriteLine("frame " + m_Frame + " active " + active + " target " + record.id + " status " +
                              record.status + " at " + pose.positionZ.ToString("F4") + " across " +
                              across.ToString("F4"));
            if (++m_Reported == ReportsBeforeQuitting)
                Application.Quit();
        }
    }

    void OnDestroy()
    {
        Marshal.FreeHGlobal(m_Records);
    }
}
