using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using ZorvoEngine;

// A rectangle on an image target that counts as pressed while something
// covers it. The object sits below the target's object; the library's
// button follows its area, sensitivity and enabled state. Areas are in
// target units: the target's local x and z, times its world scale x.
public class VirtualButtonBehaviour : MonoBehaviour
{
    // Above the target plane, so the button is drawn over the target.
    const float HeightAboveTarget = 0.001f;
    // Of the target's scale: smaller moves do not resend the area.
    const float AreaChangeThreshold = 0.001f;

    public string m_VirtualButtonName = "";
    public int m_Sensitivity = 2;

    readonly List<IVirtualButtonListener> m_ButtonListeners = new List<IVirtualButtonListener>();
    bool m_SensitivityChanged;
    bool m_PreviouslyEnabled;
    bool m_Pressed;
    int m_VirtualButtonID;
    Vector2 m_LeftTop;
    Vector2 m_RightBottom;
    bool m_AreaInitialized;
    bool m_RemoveFromKitOnDestroy;

    public string VirtualButtonName
    {
        get { return m_VirtualButtonName; }
        set { m_VirtualButtonName = value; }
    }

    public int VirtualButtonID
    {
        get { return m_VirtualButtonID; }
        set { m_VirtualButtonID = value; }
    }

    public bool Pressed
    {
        get { return m_Pressed; }
    }

    public int Sensitivity
    {
        get { return m_Sensitivity; }
    }

    // Set for buttons made at run time: the library's button goes with the behaviour.
    public bool RemoveFromKitOnDestroy
    {
        get { return m_RemoveFromKitOnDestroy; }
        set { m_RemoveFromKitOnDestroy = value; }
    }

    // Sent in the next frame, even when the level is unchanged.
    public void SetSensitivity(int level)
    {
        m_Sensitivity = level;
        m_SensitivityChanged = true;
    }

    public void RegisterListener(IVirtualButtonListener listener)
    {
        m_ButtonListeners.Add(listener);
    }

    public bool UnregisterListener(IVirtualButtonListener listener)
    {
        return m_ButtonListeners.Remove(listener);
    }

    public ImageTargetBehaviour GetImageTargetBehaviour()
    {
        for (Transform ancestor = transform.parent; ancestor != null; ancestor = ancestor.parent)
        {
            ImageTargetBehaviour target = ancestor.GetComponent<ImageTargetBehaviour>();
            if (target != null)
                return target;
        }
        return null;
    }

    // The last of the image tracker's data sets that holds the button's target.
    public DataSet GetDataSet()
    {
        ImageTargetBehaviour target = GetImageTargetBehaviour();
        if (target == null)
        {
            Debug.LogError("Virtual button " + m_VirtualButtonName + " is not below an image target.");
            return null;
        }
        List<DataSet> dataSets = target.GetReferencingDataSets();
        return dataSets.Count > 0 ? dataSets[dataSets.Count - 1] : null;
    }

    // Keeps the button flat on its target; true when its area moved.
    public bool UpdatePose()
    {
        ImageTargetBehaviour target = GetImageTargetBehaviour();
        if (target == null)
            return false;
        for (Transform ancestor = transform.parent; ancestor != null; ancestor = ancestor.parent)
        {
            Vector3 scale = ancestor.localScale;
            if (scale.x == scale.y && scale.x == scale.z)
                continue;
            Debug.LogWarning("Virtual buttons need uniformly scaled parents: making " + ancestor.name + " uniform.");
            ancestor.localScale = new Vector3(scale.x, scale.x, scale.x);
        }
        Transform targetTransform = target.transform;
        if (transform.parent != null && transform.parent.gameObject != target.gameObject)
            transform.localPosition = Vector3.zero;
        Vector3 onTarget = targetTransform.InverseTransformPoint(transform.position);
        onTarget.y = HeightAboveTarget;
        transform.position = targetTransform.TransformPoint(onTarget);
        transform.rotation = targetTransform.rotation;

        Vector2 leftTop, rightBottom;
        CalculateCorners(target, out leftTop, out rightBottom);
        float threshold = targetTransform.localScale.x * AreaChangeThreshold;
        if (AreEqual(leftTop, m_LeftTop, threshold) && AreEqual(rightBottom, m_RightBottom, threshold))
            return false;
        m_LeftTop = leftTop;
        m_RightBottom = rightBottom;
        return true;
    }

    // The target's scale applies to the centre; the button's own world scale
    // is its size.
    public bool CalculateCorners(out Vector2 leftTop, out Vector2 rightBottom)
    {
        leftTop = Vector2.zero;
        rightBottom = Vector2.zero;
        ImageTargetBehaviour target = GetImageTargetBehaviour();
        if (target == null)
            return false;
        CalculateCorners(target, out leftTop, out rightBottom);
        return true;
    }

    void CalculateCorners(ImageTargetBehaviour target, out Vector2 leftTop, out Vector2 rightBottom)
    {
        Vector3 onTarget = target.transform.InverseTransformPoint(transform.position);
        float targetScale = target.transform.lossyScale.x;
        Vector2 centre = new Vector2(onTarget.x * targetScale, onTarget.z * targetScale);
        Vector3 size = transform.lossyScale;
        Vector2 half = new Vector2(size.x * 0.5f, size.z * 0.5f);
        leftTop = new Vector2(centre.x - half.x, centre.y + half.y);
        rightBottom = new Vector2(centre.x + half.x, centre.y - half.y);
    }

    // The inverse of CalculateCorners.
    public bool FitTransformToArea(Vector2 leftTop, Vector2 rightBottom)
    {
        ImageTargetBehaviour target = GetImageTargetBehaviour();
        if (target == null)
            return false;
        float targetScale = target.transform.lossyScale.x;
        Vector2 centre = (leftTop + rightBottom) * 0.5f;
        Vector2 size = new Vector2(rightBottom.x - leftTop.x, leftTop.y - rightBottom.y);
        transform.position =
            target.transform.TransformPoint(new Vector3(centre.x / targetScale, HeightAboveTarget, centre.y / targetScale));
        float parentScale = transform.parent.lossyScale.x;
        transform.localScale = new Vector3(size.x, (size.x + size.y) * 0.5f, size.y) / parentScale;
        return true;
    }

    public bool UpdateAreaRectangle(DataSet dataSet)
    {
        ImageTargetBehaviour target = TargetToUpdate(dataSet, false);
        if (target == null)
            return false;
        IntPtr area = AllocateArea(m_LeftTop, m_RightBottom);
        int result = ZEDINative.virtualButtonSetAreaRectangle(dataSet.NativeDataSet, target.TrackableName,
                                                              m_VirtualButtonName, area);
        Marshal.FreeHGlobal(area);
        return Succeeded(result, "area");
    }

    public bool UpdateSensitivity(DataSet dataSet)
    {
        ImageTargetBehaviour target = TargetToUpdate(dataSet, false);
        return target != null &&
               Succeeded(ZEDINative.virtualButtonSetSensitivity(dataSet.NativeDataSet, target.TrackableName,
                                                                m_VirtualButtonName, m_Sensitivity),
                         "sensitivity");
    }

    public bool UpdateEnabled(DataSet dataSet)
    {
        ImageTargetBehaviour target = TargetToUpdate(dataSet, true);
        return target != null &&
               Succeeded(ZEDINative.virtualButtonSetEnabled(dataSet.NativeDataSet, target.TrackableName,
                                                            m_VirtualButtonName, enabled ? 1 : 0),
                         "enabled state");
    }

    // Whether the library's button of this name on the target answers.
    public bool IsEnabledInLibrary(DataSet dataSet)
    {
        ImageTargetBehaviour target = TargetToUpdate(dataSet, true);
        return target != null &&
               ZEDINative.virtualButtonIsEnabled(dataSet.NativeDataSet, target.TrackableName, m_VirtualButtonName) != 0;
    }

    void SendEnabledStateWhenChanged()
    {
        if (m_PreviouslyEnabled == enabled)
            return;
        m_PreviouslyEnabled = enabled;
        UpdateEnabled(GetDataSet());
    }

    // Called by the tracking update with the library's pressed state.
    public void OnTrackerUpdated(bool pressed)
    {
        SendEnabledStateWhenChanged();
        if (!enabled)
            return;
        if (pressed != m_Pressed)
        {
            for (int i = 0; i < m_ButtonListeners.Count; i++)
            {
                if (pressed)
                    m_ButtonListeners[i].OnButtonPressed(this);
                else
                    m_ButtonListeners[i].OnButtonReleased(this);
            }
        }
        m_Pressed = pressed;
    }

    public static bool AreEqual(Vector2 a, Vector2 b, float threshold)
    {
        return Math.Abs(a.x - b.x) < threshold && Math.Abs(a.y - b.y) < threshold;
    }

    // A RectangleData record in an unmanaged buffer the caller frees.
    public static IntPtr AllocateArea(Vector2 leftTop, Vector2 rightBottom)
    {
        RectangleData rectangle = new RectangleData();
        rectangle.leftTopX = leftTop.x;
        rectangle.leftTopY = leftTop.y;
        rectangle.rightBottomX = rightBottom.x;
        rectangle.rightBottomY = rightBottom.y;
        IntPtr buffer = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(RectangleData)));
        Marshal.StructureToPtr(rectangle, buffer, false);
        return buffer;
    }

    // The corners computed here are sent only once they move.
    void Start()
    {
        if (m_AreaInitialized)
            return;
        m_LeftTop = Vector2.zero;
        m_RightBottom = Vector2.zero;
        m_AreaInitialized = CalculateCorners(out m_LeftTop, out m_RightBottom);
    }

    // A sensitivity the library refused is sent again next frame.
    void Update()
    {
        if (UpdatePose())
            UpdateAreaRectangle(GetDataSet());
        if (m_SensitivityChanged && UpdateSensitivity(GetDataSet()))
            m_SensitivityChanged = false;
    }

    void OnDisable()
    {
        if (Application.isEditor)
            return;
        SendEnabledStateWhenChanged();
        if (m_Pressed)
        {
            for (int i = 0; i < m_ButtonListeners.Count; i++)
                m_ButtonListeners[i].OnButtonReleased(this);
        }
        m_Pressed = false;
    }

    // A data set cannot change while active, so each one holding the target
    // is deactivated around the removal.
    void OnDestroy()
    {
        if (Application.isEditor || !m_RemoveFromKitOnDestroy)
            return;
        ImageTracker tracker = TrackerManager.Instance.GetImageTracker();
        ImageTargetBehaviour target = GetImageTargetBehaviour();
        if (tracker == null || target == null)
            return;
        foreach (DataSet dataSet in target.GetReferencingDataSets())
        {
            bool active = tracker.GetActiveDataSet() == dataSet;
            if (active)
                tracker.DeactivateDataSet(dataSet);
            if (dataSet.DestroyVirtualButton(this, target.TrackableName))
                Debug.Log("Removed virtual button " + m_VirtualButtonName + " from " + target.TrackableName + ".");
            else
                Debug.LogError("Could not remove virtual button " + m_VirtualButtonName + " from " +
                               target.TrackableName + ".");
            if (active)
                tracker.ActivateDataSet(dataSet);
        }
    }

    ImageTargetBehaviour TargetToUpdate(DataSet dataSet, bool reportMissingTarget)
    {
        if (dataSet == null)
        {
            Debug.LogError("Virtual button " + m_VirtualButtonName + " has no data set.");
            return null;
        }
        ImageTargetBehaviour target = GetImageTargetBehaviour();
        if (target == null && reportMissingTarget)
            Debug.LogError("Virtual button " + m_VirtualButtonName + " is not below an image target.");
        return target;
    }

    bool Succeeded(int result, string what)
    {
        if (result != 0)
            return true;
        Debug.LogError("Could not send the " + what + " of virtual button " + m_VirtualButtonName + ".");
        return false;
    }
}
