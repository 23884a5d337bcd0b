using System;
using ZorvoEngine;

// Loads and activates data set "stones" once the AR behaviour has started,
// then restarts the image tracker, which takes up a data set activated while
// it runs only when it starts again.
public class StonesTracking : MonoBehaviour
{
    bool m_Started;

    void Update()
    {
        if (m_Started)
            return;
        m_Started = true;
        ImageTracker tracker = TrackerManager.Instance.GetImageTracker();
        DataSet dataSet = tracker.CreateDataSet();
        Console.WriteLine("stones loaded " + dataSet.Load("stones") + " activated " + tracker.ActivateDataSet(dataSet));
        tracker.Stop();
        Console.WriteLine("image tracker restarted " + tracker.Start());
    }
}
