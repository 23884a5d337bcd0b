using System;
using ZorvoEngine;

// Sits beside a MarkerBehaviour and prints each status change, the marker's
// position in the AR camera's space and in the world while it is seen, and
// the trackable count per frame.
public class MarkerEventLogger : MonoBehaviour, ITrackableStatusListener
{
    MarkerBehaviour m_Marker;

    void Awake()
    {
        m_Marker = GetComponent<MarkerBehaviour>();
        m_Marker.RegisterStatusListener(this);
    }

    public void OnStatusChanged(int previousStatus, int newStatus)
    {
        Console.WriteLine("marker " + m_Marker.TrackableName + " status " + previousStatus + " -> " + newStatus);
    }

    void LateUpdate()
    {
        Console.WriteLine("frame trackables " + ZEDIManager.Instance.TrackableRecords.Length);
        if (!TrackableBehaviour.IsSeen(m_Marker.CurrentStatus))
            return;
        Camera arCamera = ZEDIManager.Instance.TrackingCamera;
        Vector3 p = arCamera.transform.InverseTransformPoint(transform.position);
        Console.WriteLine("marker in camera " + p.x.ToString("F1") + " " + p.y.ToString("F1") + " " +
                          p.z.ToString("F1"));
        Vector3 origin = transform.position;
        Console.WriteLine("marker in world " + origin.x.ToString("F1") + " " + origin.y.ToString("F1") + " " +
                          origin.z.ToString("F1") + " camera " + arCamera.transform.position.magnitude.ToString("F0"));
    }
}
