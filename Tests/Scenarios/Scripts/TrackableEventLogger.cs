using System;
using ZorvoEngine;

// Sits beside a trackable behaviour and prints each status change, the
// trackable's position in the AR camera's space and in the world while it is
// seen, and the trackable count per frame.
public class TrackableEventLogger : MonoBehaviour, ITrackableStatusListener
{
    TrackableBehaviour m_Trackable;

    void Awake()
    {
        m_Trackable = GetComponent<TrackableBehaviour>();
        m_Trackable.RegisterStatusListener(this);
    }

    public void OnStatusChanged(int previousStatus, int newStatus)
    {
        Console.WriteLine("trackable " + m_Trackable.TrackableName + " status " + previousStatus + " -> " + newStatus);
    }

    void LateUpdate()
    {
        Console.WriteLine("frame trackables " + ZEDIManager.Instance.TrackableRecords.Length);
        if (!TrackableBehaviour.IsSeen(m_Trackable.CurrentStatus))
            return;
        Camera arCamera = ZEDIManager.Instance.TrackingCamera;
        Vector3 p = arCamera.transform.InverseTransformPoint(transform.position);
        Console.WriteLine("trackable in camera " + p.x.ToString("F1") + " " + p.y.ToString("F1") + " " +
                          p.z.ToString("F1"));
        Vector3 origin = transform.position;
        Console.WriteLine("trackable in world " + origin.x.ToString("F1") + " " + origin.y.ToString("F1") + " " +
                          origin.z.ToString("F1") + " camera " + arCamera.transform.position.magnitude.ToString("F0"));
    }
}
