using System.Collections.Generic;
using ZorvoEngine;

// A recognisable thing in the scene: the AR library's id of it and its last
// tracking status, with listeners told of every change.
public class TrackableBehaviour : MonoBehaviour
{
    public const int StatusUnknown = 0;
    public const int StatusNotFound = 2;
    public const int StatusDetected = 3;
    public const int StatusTracked = 4;

    public const int TypeImageTarget = 1;
    public const int TypeMultiTarget = 2;
    public const int TypeMarker = 3;

    public string m_TrackableName = "";
    protected int m_TrackableType = TypeImageTarget;
    protected Vector3 m_PreviousScale = new Vector3(1f, 1f, 1f);
    readonly List<ITrackableStatusListener> m_StatusListeners = new List<ITrackableStatusListener>();
    int m_TrackableID = -1;
    int m_CurrentStatus = StatusUnknown;

    public static bool IsSeen(int status)
    {
        return status == StatusDetected || status == StatusTracked;
    }

    public string TrackableName
    {
        get { return m_TrackableName; }
        set { m_TrackableName = value; }
    }

    public int TrackableType
    {
        get { return m_TrackableType; }
    }

    public int TrackableID
    {
        get { return m_TrackableID; }
    }

    public int CurrentStatus
    {
        get { return m_CurrentStatus; }
    }

    // Used when a data set or a marker binds the behaviour to the library.
    public void SetTrackableID(int trackableID)
    {
        m_TrackableID = trackableID;
    }

    public void RegisterStatusListener(ITrackableStatusListener listener)
    {
        m_StatusListeners.Add(listener);
    }

    public bool UnregisterStatusListener(ITrackableStatusListener listener)
    {
        return m_StatusListeners.Remove(listener);
    }

    public void OnTrackerUpdate(int newStatus)
    {
        int previousStatus = m_CurrentStatus;
        m_CurrentStatus = newStatus;
        if (previousStatus == newStatus)
            return;
        for (int i = 0; i < m_StatusListeners.Count; i++)
            m_StatusListeners[i].OnStatusChanged(previousStatus, newStatus);
    }

    public virtual bool CorrectScale()
    {
        return false;
    }

    // The axis the user changed wins, so the object stays uniformly scaled.
    protected bool MakeScaleUniform()
    {
        Vector3 scale = transform.localScale;
        for (int axis = 0; axis < 3; axis++)
        {
            if (scale[axis] == m_PreviousScale[axis])
                continue;
            float side = scale[axis];
            transform.localScale = new Vector3(side, side, side);
            m_PreviousScale = transform.localScale;
            return true;
        }
        return false;
    }

    public void ResetStatus()
    {
        OnTrackerUpdate(StatusNotFound);
    }

    void OnDisable()
    {
        ResetStatus();
    }
}
