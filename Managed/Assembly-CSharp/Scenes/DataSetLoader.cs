using System.Collections.Generic;
using ZorvoEngine;

// Loads the scene's data sets into the image tracker at start and activates
// the one the scene names, which decides the targets the application knows.
// Serialized fields, in order: the name to activate, the names to load.
public class DataSetLoader : MonoBehaviour
{
    [SerializeField]
    string dataSetToActivate = "";
    public List<string> DataSetsToLoad = new List<string>();

    public string DataSetToActivate
    {
        get { return dataSetToActivate; }
        set { dataSetToActivate = value; }
    }

    // Start rather than Awake: the player has started the AR library before
    // any script runs, and the tracker made here is the one the AR
    // behaviour's start then keeps.
    void Start()
    {
        if (Application.isEditor)
            return;
        TrackerManager trackers = TrackerManager.Instance;
        if (trackers.GetTracker(Tracker.TypeImageTracker) == null)
            trackers.InitTracker(Tracker.TypeImageTracker);
        if (DataSetsToLoad.Count == 0)
        {
            Debug.LogWarning("No data sets to load.");
            return;
        }
        foreach (string name in DataSetsToLoad)
        {
            if (!DataSet.Exists(name))
            {
                Debug.LogError("Data set " + name + " does not exist.");
                continue;
            }
            // Without an initialised library there is no tracker to load into
            // (the error screen tells the user why).
            ImageTracker tracker = (ImageTracker)trackers.GetTracker(Tracker.TypeImageTracker);
            if (tracker == null)
            {
                Debug.LogError("There is no image tracker to load data set " + name + " into.");
                return;
            }
            DataSet dataSet = tracker.CreateDataSet();
            if (!dataSet.Load(name))
            {
                Debug.LogError("Data set " + name + " could not be loaded.");
                continue;
            }
            if (dataSetToActivate == name)
                tracker.ActivateDataSet(dataSet);
        }
    }
}
