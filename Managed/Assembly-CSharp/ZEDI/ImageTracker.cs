using System;
using System.Collections.Generic;
using ZorvoEngine;

// The script side of the library's image tracker: the data sets made through
// it, at most one of them active. Its per-frame passes act on the behaviours
// of the active data set; while none is active they do nothing.
public unsafe class ImageTracker : Tracker
{
    const string NoDataSet = "No data set given.";

    readonly List<DataSet> m_DataSets = new List<DataSet>();
    DataSet m_ActiveDataSet;

    public override bool Start()
    {
        if (ZEDINative.imageTrackerStart() != 0)
            return true;
        Debug.LogError("Could not start the tracker.");
        return false;
    }

    public override void Stop()
    {
        ZEDINative.imageTrackerStop();
    }

    protected override bool TryGetTrackable(int trackableID, out TrackableBehaviour behaviour)
    {
        behaviour = null;
        DataSetTrackableBehaviour trackable;
        if (m_ActiveDataSet == null || !m_ActiveDataSet.TryGetTrackableBehaviour(trackableID, out trackable))
            return false;
        behaviour = trackable;
        return true;
    }

    public DataSet CreateDataSet()
    {
        IntPtr nativeDataSet = ZEDINative.imageTrackerCreateDataSet();
        if (nativeDataSet == IntPtr.Zero)
        {
            Debug.LogError("Could not create a data set.");
            return null;
        }
        DataSet dataSet = new DataSet(nativeDataSet);
        m_DataSets.Add(dataSet);
        return dataSet;
    }

    // The game objects, when asked for, go even when the library keeps the data set.
    public bool DestroyDataSet(DataSet dataSet, bool destroyGameObjects)
    {
        if (dataSet == null)
        {
            Debug.LogError(NoDataSet);
            return false;
        }
        if (destroyGameObjects)
            DestroyTrackableGameObjects(dataSet);
        if (ZEDINative.imageTrackerDestroyDataSet(dataSet.NativeDataSet) == 0)
        {
            Debug.LogError("Could not destroy data set " + dataSet.Path + ".");
            return false;
        }
        m_DataSets.Remove(dataSet);
        return true;
    }

    public bool ActivateDataSet(DataSet dataSet)
    {
        if (!CallWithDataSet(dataSet, ZEDINative.imageTrackerActivateDataSet, "activate"))
            return false;
        ZEDIManager.Instance.RequestBufferReallocation();
        EnableTrackables(dataSet, true);
        m_ActiveDataSet = dataSet;
        return true;
    }

    // Disabling a behaviour resets its status to not found.
    public bool DeactivateDataSet(DataSet dataSet)
    {
        if (!CallWithDataSet(dataSet, ZEDINative.imageTrackerDeactivateDataSet, "deactivate"))
            return false;
        EnableTrackables(dataSet, false);
        m_ActiveDataSet = null;
        return true;
    }

    static bool CallWithDataSet(DataSet dataSet, Func<IntPtr, int> call, string action)
    {
        if (dataSet == null)
        {
            Debug.LogError(NoDataSet);
            return false;
        }
        if (call(dataSet.NativeDataSet) != 0)
            return true;
        Debug.LogError("Could not " + action + " data set " + dataSet.Path + ".");
        return false;
    }

    static void EnableTrackables(DataSet dataSet, bool enabled)
    {
        foreach (DataSetTrackableBehaviour behaviour in dataSet.GetTrackableBehaviours())
        {
            if (behaviour != null)
                behaviour.enabled = enabled;
        }
    }

    public DataSet GetActiveDataSet()
    {
        return m_ActiveDataSet;
    }

    public DataSet GetDataSet(int index)
    {
        if (index < 0 || index >= m_DataSets.Count)
        {
            Debug.LogError("Data set index " + index + " is out of range.");
            return null;
        }
        return m_DataSets[index];
    }

    public int GetNumDataSets()
    {
        return m_DataSets.Count;
    }

    public void DestroyAllDataSets(bool destroyGameObjects)
    {
        if (m_ActiveDataSet != null)
            DeactivateDataSet(m_ActiveDataSet);
        for (int i = m_DataSets.Count - 1; i >= 0; i--)
            DestroyDataSet(m_DataSets[i], destroyGameObjects);
        m_DataSets.Clear();
    }

    public void DestroyTrackableGameObjects(DataSet dataSet)
    {
        foreach (DataSetTrackableBehaviour behaviour in dataSet.GetTrackableBehaviours())
        {
            if (behaviour != null)
                ZorvoEngine.Object.Destroy(behaviour.gameObject);
        }
    }

    // A button is told its state only while it and its target are enabled.
    public void UpdateVirtualButtons(int count, IntPtr buffer)
    {
        if (m_ActiveDataSet == null)
            return;
        VirtualButtonData* records = (VirtualButtonData*)buffer;
        for (int i = 0; i < count; i++)
        {
            VirtualButtonBehaviour button;
            if (!m_ActiveDataSet.TryGetVirtualButtonBehaviour(records[i].id, out button))
                continue;
            ImageTargetBehaviour target = button.GetImageTargetBehaviour();
            if (target != null && target.enabled && button.enabled)
                button.OnTrackerUpdated(records[i].isPressed > 0);
        }
    }
}
