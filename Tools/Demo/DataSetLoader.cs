using ZorvoEngine;

// Loads the bundle's data set of the given name and makes it the image
// tracker's active one, binding the scene's image-target behaviours to its
// targets. It does so in its first update, once the AR behaviour's start has
// made the trackers.
public class DataSetLoader : MonoBehaviour
{
    public string m_DataSetName = "";
    bool m_Done;

    void Update()
    {
        if (m_Done)
            return;
        m_Done = true;
        ImageTracker tracker = TrackerManager.Instance.GetImageTracker();
        if (tracker == null)
        {
            Debug.LogError("There is no image tracker to load data set " + m_DataSetName + " into.");
            return;
        }
        DataSet dataSet = tracker.CreateDataSet();
        if (dataSet != null && dataSet.Load(m_DataSetName) && tracker.ActivateDataSet(dataSet))
            Debug.Log("Data set " + m_DataSetName + " is active.");
    }
}
