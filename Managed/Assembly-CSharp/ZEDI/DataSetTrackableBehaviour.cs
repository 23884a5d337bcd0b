using System.Collections.Generic;

// A trackable that comes from a data set: the data set's path and storage
// type say which one.
public class DataSetTrackableBehaviour : TrackableBehaviour
{
    public string m_DataSetPath = "";
    public DataSet.StorageType m_DataSetStorageType = DataSet.StorageType.BundleResources;

    public string DataSetPath
    {
        get { return m_DataSetPath; }
        set { m_DataSetPath = value; }
    }

    public DataSet.StorageType DataSetStorageType
    {
        get { return m_DataSetStorageType; }
        set { m_DataSetStorageType = value; }
    }

    // The file name without its extension. The extension is taken from the
    // file name alone, so a dotted folder above it cuts nothing.
    public string GetDataSetName()
    {
        string file = PathUtility.GetLastPathComponent(m_DataSetPath);
        string extension = PathUtility.GetExtension(file);
        return extension.Length > 0 ? file.Substring(0, file.Length - extension.Length - 1) : file;
    }

    public bool References(DataSet dataSet)
    {
        return m_DataSetPath == dataSet.Path && m_DataSetStorageType == dataSet.FileStorageType;
    }

    // The image tracker's data sets this trackable belongs to, in creation order.
    public List<DataSet> GetReferencingDataSets()
    {
        List<DataSet> referencing = new List<DataSet>();
        ImageTracker tracker = TrackerManager.Instance.GetImageTracker();
        if (tracker == null)
            return referencing;
        for (int i = 0; i < tracker.GetNumDataSets(); i++)
        {
            DataSet dataSet = tracker.GetDataSet(i);
            if (References(dataSet))
                referencing.Add(dataSet);
        }
        return referencing;
    }

    public void BindToDataSet(int trackableID, string name, DataSet dataSet)
    {
        SetTrackableID(trackableID);
        TrackableName = name;
        m_DataSetPath = dataSet.Path;
        m_DataSetStorageType = dataSet.FileStorageType;
    }
}
