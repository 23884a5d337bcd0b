using System;
using ZorvoEngine;

// Loads and activates data set "stones" once the AR behaviour has started
// and the image tracker runs; prints the entries of the camera's projection
// that hold its focal lengths (upright screen).
public class StonesTracking : MonoBehaviour
{
    bool m_Started;

    void Update()
    {
        if (m_Started)
            return;
        m_Started = true;
        LoadStones();
        Matrix4x4 projection = ZEDI.GetProjectionGL(1f, 100f, 0);
        Console.WriteLine("projection " + projection[1] + " " + projection[4]);
    }

    public static void LoadStones()
    {
        ImageTracker tracker = TrackerManager.Instance.GetImageTracker();
        DataSet dataSet = tracker.CreateDataSet();
        Console.WriteLine("stones loaded " + dataSet.Load("stones") + " activated " + tracker.ActivateDataSet(dataSet));
    }
}
