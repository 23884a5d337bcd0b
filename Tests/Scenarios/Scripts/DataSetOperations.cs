using System;
using ZorvoEngine;

// Drives data sets through the image tracker after the AR behaviour on the
// camera has started: loads "stones" (the image targets "stones", which the
// scene has a behaviour and a virtual button for, and "pebbles", which it
// lacks, each with a virtual button), activates it, and later deactivates and
// destroys it, printing what each step answers and what the tracking update
// allocates while the data set with its virtual buttons is active.
public class DataSetOperations : MonoBehaviour
{
    const int MeasureFrame = 10;
    const int RemoveButtonFrame = 20;
    const int DeactivateFrame = 40;

    int m_Frame;
    ImageTracker m_Tracker;
    DataSet m_DataSet;

    static string Text(Vector3 v)
    {
        return v.x.ToString("F1") + " " + v.y.ToString("F1") + " " + v.z.ToString("F1");
    }

    static string Text(Vector2 v)
    {
        return v.x.ToString("F1") + " " + v.y.ToString("F1");
    }

    void Update()
    {
        m_Frame++;
        if (m_Frame == 1)
            LoadAndActivate();
        else if (m_Frame == MeasureFrame)
            Console.WriteLine("active data set " + TrackingAllocationProbe.MeasureUpdates());
        else if (m_Frame == RemoveButtonFrame)
            GameObject.Find("Stones").GetComponent<ImageTargetBehaviour>().DestroyVirtualButton("added");
        else if (m_Frame == RemoveButtonFrame + 2)
            Console.WriteLine("after removal library buttons " +
                              ZEDINative.dataSetGetNumVirtualButtons(m_DataSet.NativeDataSet) + " active " +
                              (m_Tracker.GetActiveDataSet() == m_DataSet));
        else if (m_Frame == DeactivateFrame)
            DeactivateAndDestroy();
    }

    void LateUpdate()
    {
        if (m_Frame <= 3 || m_Frame == DeactivateFrame + 1)
            Console.WriteLine("frame " + m_Frame + " records " + ZEDIManager.Instance.TrackableRecords.Length);
    }

    void LoadAndActivate()
    {
        m_Tracker = (ImageTracker)TrackerManager.Instance.GetTracker(Tracker.TypeImageTracker);
        Console.WriteLine("exists " + DataSet.Exists("stones") + " " + DataSet.Exists("missing"));
        DataSet unloaded = new DataSet();
        Console.WriteLine("unheld load " + unloaded.Load("stones") + " trackables " + unloaded.GetNumTrackables());
        m_DataSet = m_Tracker.CreateDataSet();
        Console.WriteLine("created " + (m_DataSet != null) + " data sets " + m_Tracker.GetNumDataSets());
        Console.WriteLine("loaded " + m_DataSet.Load("stones") + " path " + m_DataSet.Path + " storage " +
                          m_DataSet.FileStorageType);
        Console.WriteLine("loaded again " + m_DataSet.Load("stones"));
        Console.WriteLine("missing " + m_Tracker.CreateDataSet().Load("missing") + " data sets " +
                          m_Tracker.GetNumDataSets());
        Console.WriteLine("trackables " + m_DataSet.GetNumTrackables());

        ImageTargetBehaviour sceneTarget = GameObject.Find("Stones").GetComponent<ImageTargetBehaviour>();
        DataSetTrackableBehaviour bound;
        Console.WriteLine("scene target " + sceneTarget.TrackableName + " bound " +
                          (m_DataSet.TryGetTrackableBehaviour(sceneTarget.TrackableID, out bound) && bound == sceneTarget) +
                          " set " + sceneTarget.GetDataSetName());
        foreach (DataSetTrackableBehaviour behaviour in m_DataSet.GetTrackableBehaviours())
        {
            ImageTargetBehaviour target = (ImageTargetBehaviour)behaviour;
            Console.WriteLine("trackable " + target.TrackableName + " type " + target.TrackableType + " in scene " +
                              (target == sceneTarget) + " scale " + Text(target.transform.localScale) + " aspect " +
                              target.AspectRatio.ToString("F1") + " size " + Text(target.GetSize()));
            foreach (VirtualButtonBehaviour button in target.GetComponentsInChildren<VirtualButtonBehaviour>())
            {
                Vector2 leftTop, rightBottom;
                button.CalculateCorners(out leftTop, out rightBottom);
                VirtualButtonBehaviour held;
                Console.WriteLine("button " + button.VirtualButtonName + " of " + target.TrackableName + " bound " +
                                  (m_DataSet.TryGetVirtualButtonBehaviour(button.VirtualButtonID, out held) &&
                                   held == button) +
                                  " area " + Text(leftTop) + " " + Text(rightBottom) + " removed with it " +
                                  button.RemoveFromKitOnDestroy + " data set " + (button.GetDataSet() == m_DataSet));
            }
        }
        Console.WriteLine("past the end " + (m_DataSet.GetTrackableBehaviourByIndex(2) == null));
        Console.WriteLine("has " + m_DataSet.HasTrackableBehaviour(new DataSetTrackableBehaviour[] { sceneTarget }, "stones") +
                          " " + m_DataSet.HasTrackableBehaviour(new DataSetTrackableBehaviour[] { sceneTarget }, "other"));
        Console.WriteLine("library buttons " + ZEDINative.dataSetGetNumVirtualButtons(m_DataSet.NativeDataSet));
        VirtualButtonBehaviour added = sceneTarget.CreateVirtualButton("added", new Vector2(0.2f, -0.2f),
                                                                       new Vector2(0.1f, 0.1f));
        Console.WriteLine("added " + (added != null) + " library buttons " +
                          ZEDINative.dataSetGetNumVirtualButtons(m_DataSet.NativeDataSet));

        Console.WriteLine("activated " + m_Tracker.ActivateDataSet(m_DataSet) + " active " +
                          (m_Tracker.GetActiveDataSet() == m_DataSet));
        DataSet second = m_Tracker.CreateDataSet();
        Console.WriteLine("second activated " + m_Tracker.ActivateDataSet(second) + " active " +
                          (m_Tracker.GetActiveDataSet() == m_DataSet));
        Console.WriteLine("index -1 " + (m_Tracker.GetDataSet(-1) == null) + " past the end " +
                          (m_Tracker.GetDataSet(m_Tracker.GetNumDataSets()) == null));

        int sceneTargetID = sceneTarget.TrackableID;
        DataSet others = m_Tracker.CreateDataSet();
        bool othersLoaded = others.Load("others");
        DataSetTrackableBehaviour othersTarget = others.GetTrackableBehaviourByIndex(0);
        Console.WriteLine("others loaded " + othersLoaded + " scene target kept " +
                          (sceneTarget.TrackableID == sceneTargetID && othersTarget != sceneTarget) + " own target " +
                          othersTarget.transform.localScale.x.ToString("F1"));

        DataSet cube = m_Tracker.CreateDataSet();
        cube.Load("cube");
        foreach (DataSetTrackableBehaviour behaviour in cube.GetTrackableBehaviours())
        {
            if (behaviour is MultiTargetBehaviour)
                Console.WriteLine("cube trackables " + cube.GetNumTrackables() + " multi " + behaviour.TrackableName +
                                  " type " + behaviour.TrackableType + " image targets " +
                                  ZEDINative.dataSetGetNumTrackableType(TrackableBehaviour.TypeImageTarget,
                                                                       cube.NativeDataSet));
        }
    }

    void DeactivateAndDestroy()
    {
        ImageTargetBehaviour sceneTarget = GameObject.Find("Stones").GetComponent<ImageTargetBehaviour>();
        Console.WriteLine("deactivated " + m_Tracker.DeactivateDataSet(m_DataSet) + " target enabled " +
                          sceneTarget.enabled + " status " + sceneTarget.CurrentStatus);
        Console.WriteLine("deactivated again " + m_Tracker.DeactivateDataSet(m_DataSet));
        int before = m_Tracker.GetNumDataSets();
        Console.WriteLine("destroyed " + m_Tracker.DestroyDataSet(m_DataSet, false) + " data sets " + before + " -> " +
                          m_Tracker.GetNumDataSets() + " target kept " + (sceneTarget != null));
        Console.WriteLine("destroyed null " + m_Tracker.DestroyDataSet(null, false));
    }
}
