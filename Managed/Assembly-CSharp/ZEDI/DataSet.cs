using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using System.Text;
using ZorvoEngine;

// One target data set of the AR library, bound to the scene: its trackables
// and virtual buttons, by the library's ids, to the behaviours that stand for
// them. A data set named NAME is the bundle's Data/DataSets/NAME.xml, with
// NAME.dat beside it.
public unsafe class DataSet
{
    public enum StorageType
    {
        SupportFolder = 0,
        BundleResources = 1,
        AbsolutePath = 2
    }

    const string FolderPrefix = "Data/DataSets/";
    const string FileExtension = ".xml";
    const int NameCapacity = 128;

    readonly Dictionary<int, DataSetTrackableBehaviour> m_TrackableBehaviours =
        new Dictionary<int, DataSetTrackableBehaviour>();
    readonly Dictionary<int, VirtualButtonBehaviour> m_VirtualButtonBehaviours =
        new Dictionary<int, VirtualButtonBehaviour>();
    string m_Path = "";
    IntPtr m_NativeDataSet = IntPtr.Zero;
    StorageType m_StorageType = StorageType.BundleResources;

    public DataSet()
    {
    }

    public DataSet(IntPtr nativeDataSet)
    {
        m_NativeDataSet = nativeDataSet;
    }

    public string Path
    {
        get { return m_Path; }
    }

    public IntPtr NativeDataSet
    {
        get { return m_NativeDataSet; }
    }

    public StorageType FileStorageType
    {
        get { return m_StorageType; }
    }

    static string PathOfName(string name)
    {
        return FolderPrefix + name + FileExtension;
    }

    public static bool Exists(string name)
    {
        return Exists(PathOfName(name), StorageType.BundleResources);
    }

    public static bool Exists(string path, StorageType storageType)
    {
        return ZEDINative.dataSetExists(path, (int)storageType) == 1;
    }

    public bool Load(string name)
    {
        return Load(PathOfName(name), StorageType.BundleResources);
    }

    public bool Load(string path, StorageType storageType)
    {
        if (m_NativeDataSet == IntPtr.Zero)
        {
            Debug.LogError("Could not load a data set that the AR library does not hold.");
            return false;
        }
        if (ZEDINative.dataSetLoad(path, (int)storageType, m_NativeDataSet) == 0)
        {
            Debug.LogError("Could not load data set " + path + ".");
            return false;
        }
        m_Path = path;
        m_StorageType = storageType;
        AssociateTrackableBehaviours(SceneObjects.FindAll<DataSetTrackableBehaviour>());
        AssociateVirtualButtonBehaviours(SceneObjects.FindAll<VirtualButtonBehaviour>());
        CreateTrackableBehaviours(TrackableBehaviour.TypeImageTarget);
        CreateTrackableBehaviours(TrackableBehaviour.TypeMultiTarget);
        return true;
    }

    public int GetNumTrackables()
    {
        if (m_NativeDataSet == IntPtr.Zero)
        {
            Debug.LogError("The data set is not held by the AR library.");
            return -1;
        }
        return ZEDINative.dataSetGetNumTrackables(m_NativeDataSet);
    }

    // In the table's own order.
    public DataSetTrackableBehaviour GetTrackableBehaviourByIndex(int index)
    {
        return Positions.ValueAt(m_TrackableBehaviours.Values, index, "Trackable");
    }

    public Dictionary<int, DataSetTrackableBehaviour>.ValueCollection GetTrackableBehaviours()
    {
        return m_TrackableBehaviours.Values;
    }

    public bool TryGetTrackableBehaviour(int trackableID, out DataSetTrackableBehaviour behaviour)
    {
        return m_TrackableBehaviours.TryGetValue(trackableID, out behaviour);
    }

    public bool TryGetVirtualButtonBehaviour(int buttonID, out VirtualButtonBehaviour behaviour)
    {
        return m_VirtualButtonBehaviours.TryGetValue(buttonID, out behaviour);
    }

    // Creates the library's button from the behaviour's area.
    public bool RegisterVirtualButton(VirtualButtonBehaviour button, string targetName)
    {
        Vector2 leftTop, rightBottom;
        button.CalculateCorners(out leftTop, out rightBottom);
        IntPtr area = VirtualButtonBehaviour.AllocateArea(leftTop, rightBottom);
        bool created =
            ZEDINative.imageTargetCreateVirtualButton(m_NativeDataSet, targetName, button.VirtualButtonName, area) != 0;
        Marshal.FreeHGlobal(area);
        if (!created)
            return false;
        int buttonID = ZEDINative.virtualButtonGetId(m_NativeDataSet, targetName, button.VirtualButtonName);
        button.VirtualButtonID = buttonID;
        if (!m_VirtualButtonBehaviours.ContainsKey(buttonID))
            m_VirtualButtonBehaviours[buttonID] = button;
        return true;
    }

    public bool DestroyVirtualButton(VirtualButtonBehaviour button, string targetName)
    {
        int buttonID = ZEDINative.virtualButtonGetId(m_NativeDataSet, targetName, button.VirtualButtonName);
        bool destroyed =
            ZEDINative.imageTargetDestroyVirtualButton(m_NativeDataSet, targetName, button.VirtualButtonName) != 0 &&
            m_VirtualButtonBehaviours.Remove(buttonID);
        if (!destroyed)
            Debug.LogError("Could not destroy virtual button " + button.VirtualButtonName + " of " + targetName + ".");
        return destroyed;
    }

    public bool HasTrackableBehaviour(DataSetTrackableBehaviour[] behaviours, string name)
    {
        foreach (DataSetTrackableBehaviour behaviour in behaviours)
        {
            if (behaviour.References(this) && behaviour.TrackableName == name)
                return true;
        }
        return false;
    }

    // A behaviour of the scene stands for the trackable of its name. One that
    // names another data set keeps that binding: binding it here as well would
    // give it this data set's id while the other data set still holds it.
    void AssociateTrackableBehaviours(DataSetTrackableBehaviour[] behaviours)
    {
        foreach (DataSetTrackableBehaviour behaviour in behaviours)
        {
            if (behaviour.TrackableName == null)
            {
                Debug.LogError("Found a data-set trackable without a name.");
                continue;
            }
            if (behaviour.DataSetPath.Length > 0 && !behaviour.References(this))
                continue;
            int trackableID = -1;
            ImageTargetBehaviour imageTarget = behaviour as ImageTargetBehaviour;
            if (imageTarget != null)
            {
                trackableID = ZEDINative.trackableGetId(behaviour.TrackableName, m_NativeDataSet);
                if (trackableID >= 0)
                    SendTargetSize(imageTarget);
            }
            else if (behaviour is MultiTargetBehaviour)
                trackableID = ZEDINative.trackableGetId(behaviour.TrackableName, m_NativeDataSet);
            if (trackableID < 0)
                continue;
            behaviour.SetTrackableID(trackableID);
            if (!m_TrackableBehaviours.ContainsKey(trackableID))
            {
                m_TrackableBehaviours[trackableID] = behaviour;
                Debug.Log("Found trackable named " + behaviour.TrackableName + " with id " + trackableID + ".");
            }
        }
    }

    void SendTargetSize(ImageTargetBehaviour target)
    {
        Vector2 size = target.GetSize();
        IntPtr buffer = Marshal.AllocHGlobal(2 * sizeof(float));
        Marshal.Copy(new float[] { size.x, size.y }, 0, buffer, 2);
        ZEDINative.imageTargetSetSize(m_NativeDataSet, target.TrackableName, buffer);
        Marshal.FreeHGlobal(buffer);
    }

    // A scene button the library does not know yet is created there from its area.
    void AssociateVirtualButtonBehaviours(VirtualButtonBehaviour[] buttons)
    {
        for (int i = 0; i < buttons.Length; i++)
        {
            VirtualButtonBehaviour button = buttons[i];
            if (button.VirtualButtonName == null)
            {
                Debug.LogError("Virtual button " + i + " has no name.");
                continue;
            }
            ImageTargetBehaviour target = button.GetImageTargetBehaviour();
            if (target == null)
            {
                Debug.LogError("Virtual button " + button.VirtualButtonName + " is not below an image target.");
                continue;
            }
            if (!target.References(this))
                continue;
            int buttonID = ZEDINative.virtualButtonGetId(m_NativeDataSet, target.TrackableName, button.VirtualButtonName);
            if (buttonID == -1)
            {
                if (RegisterVirtualButton(button, target.TrackableName))
                {
                    Debug.Log("Created virtual button " + button.VirtualButtonName + " in the AR library.");
                    button.RemoveFromKitOnDestroy = true;
                    buttonID = ZEDINative.virtualButtonGetId(m_NativeDataSet, target.TrackableName,
                                                             button.VirtualButtonName);
                }
                else
                    Debug.LogError("Could not create virtual button " + button.VirtualButtonName + ".");
            }
            if (buttonID == -1 || m_VirtualButtonBehaviours.ContainsKey(buttonID))
                continue;
            button.VirtualButtonID = buttonID;
            m_VirtualButtonBehaviours[buttonID] = button;
            Debug.Log("Found virtual button named " + button.VirtualButtonName + " with id " + buttonID + ".");
            button.UpdatePose();
            if (button.UpdateAreaRectangle(this) && button.UpdateSensitivity(this))
                Debug.Log("Updated virtual button " + button.VirtualButtonName + ".");
            else
                Debug.LogError("Could not update virtual button " + button.VirtualButtonName + ".");
        }
    }

    // New behaviours for the trackables of the type (image or multi target)
    // that no behaviour of the scene stands for.
    void CreateTrackableBehaviours(int type)
    {
        int count = ZEDINative.dataSetGetNumTrackableType(type, m_NativeDataSet);
        if (count <= 0)
            return;
        int recordSize = type == TrackableBehaviour.TypeImageTarget ? sizeof(ImageTargetData) : sizeof(MultiTargetData);
        IntPtr records = Marshal.AllocHGlobal(count * recordSize);
        if (ZEDINative.dataSetGetTrackablesOfType(type, records, count, m_NativeDataSet) == 0)
        {
            Debug.LogError("Could not read the trackables of type " + type + " of data set " + m_Path + ".");
            Marshal.FreeHGlobal(records);
            return;
        }
        StringBuilder name = new StringBuilder(NameCapacity);
        for (int i = 0; i < count; i++)
        {
            int trackableID = *(int*)((byte*)records + i * recordSize);
            if (m_TrackableBehaviours.ContainsKey(trackableID))
                continue;
            name.Length = 0;
            ZEDINative.dataSetGetTrackableName(m_NativeDataSet, trackableID, name, NameCapacity);
            if (type == TrackableBehaviour.TypeImageTarget)
            {
                ImageTargetData target = ((ImageTargetData*)records)[i];
                ImageTargetBehaviour behaviour =
                    CreateImageTargetBehaviour(trackableID, name.ToString(), target.width, target.height);
                CreateVirtualButtonBehaviours(behaviour);
                m_TrackableBehaviours[trackableID] = behaviour;
            }
            else
                m_TrackableBehaviours[trackableID] = CreateMultiTargetBehaviour(trackableID, name.ToString());
        }
        Marshal.FreeHGlobal(records);
    }

    void CreateVirtualButtonBehaviours(ImageTargetBehaviour target)
    {
        int count = ZEDINative.imageTargetGetNumVirtualButtons(m_NativeDataSet, target.TrackableName);
        if (count <= 0)
            return;
        IntPtr buttons = Marshal.AllocHGlobal(count * sizeof(VirtualButtonData));
        IntPtr areas = Marshal.AllocHGlobal(count * sizeof(RectangleData));
        ZEDINative.imageTargetGetVirtualButtons(buttons, areas, count, m_NativeDataSet, target.TrackableName);
        StringBuilder name = new StringBuilder(NameCapacity);
        for (int i = 0; i < count; i++)
        {
            int buttonID = ((VirtualButtonData*)buttons)[i].id;
            if (m_VirtualButtonBehaviours.ContainsKey(buttonID))
                continue;
            name.Length = 0;
            if (ZEDINative.imageTargetGetVirtualButtonName(m_NativeDataSet, target.TrackableName, i, name,
                                                           NameCapacity) == 0)
            {
                Debug.LogError("Could not read the name of virtual button " + i + " of " + target.TrackableName + ".");
                continue;
            }
            RectangleData area = ((RectangleData*)areas)[i];
            m_VirtualButtonBehaviours[buttonID] =
                CreateVirtualButtonBehaviour(buttonID, name.ToString(), new Vector2(area.leftTopX, area.leftTopY),
                                             new Vector2(area.rightBottomX, area.rightBottomY), target);
        }
        Marshal.FreeHGlobal(buttons);
        Marshal.FreeHGlobal(areas);
    }

    ImageTargetBehaviour CreateImageTargetBehaviour(int trackableID, string name, float width, float height)
    {
        GameObject targetObject = new GameObject();
        ImageTargetBehaviour behaviour = targetObject.AddComponent<ImageTargetBehaviour>();
        Debug.Log("Creating image target with id " + trackableID + ", name " + name + ", data set " + m_Path + " (" +
                  m_StorageType + "), size " + width + "x" + height + ".");
        behaviour.BindToDataSet(trackableID, name, this);
        targetObject.transform.localScale = new Vector3(width, 1f, height);
        behaviour.CorrectScale();
        behaviour.AspectRatio = height / width;
        return behaviour;
    }

    MultiTargetBehaviour CreateMultiTargetBehaviour(int trackableID, string name)
    {
        GameObject targetObject = new GameObject();
        MultiTargetBehaviour behaviour = targetObject.AddComponent<MultiTargetBehaviour>();
        Debug.Log("Creating multi target with id " + trackableID + ", name " + name + ", data set " + m_Path + " (" +
                  m_StorageType + ").");
        behaviour.BindToDataSet(trackableID, name, this);
        return behaviour;
    }

    // The button belongs to the data set file, so it stays in the library.
    VirtualButtonBehaviour CreateVirtualButtonBehaviour(int buttonID, string name, Vector2 leftTop,
                                                        Vector2 rightBottom, ImageTargetBehaviour target)
    {
        GameObject buttonObject = new GameObject(name);
        VirtualButtonBehaviour button = buttonObject.AddComponent<VirtualButtonBehaviour>();
        buttonObject.transform.parent = target.transform;
        Debug.Log("Creating virtual button with id " + buttonID + ", name " + name + ", area " + leftTop.x + ", " +
                  leftTop.y + ", " + rightBottom.x + ", " + rightBottom.y + ".");
        button.VirtualButtonID = buttonID;
        button.VirtualButtonName = name;
        button.FitTransformToArea(leftTop, rightBottom);
        button.RemoveFromKitOnDestroy = false;
        return button;
    }
}
