using System;
using ZorvoEngine;

// Loads and activates data set "stones" at the first tracking update, then
// prints at each one while the image target is seen its position in the AR
// camera's space to a thousandth.
public class ShakenTargetReporter : MonoBehaviour, ITrackingUpdateListener
{
    ImageTargetBehaviour m_Target;
    bool m_Loaded;

    void Start()
    {
        ((ZEDIBehaviour)FindObjectOfType(typeof(ZEDIBehaviour))).RegisterTrackingUpdateListener(this);
        m_Target = (ImageTargetBehaviour)FindObjectOfType(typeof(ImageTargetBehaviour));
    }

    public void OnTrackingUpdated()
    {
        if (!m_Loaded)
        {
            m_Loaded = true;
            StonesTracking.LoadStones();
        }
        if (!TrackableBehaviour.IsSeen(m_Target.CurrentStatus))
            return;
        Camera arCamera = ZEDIManager.Instance.TrackingCamera;
        Vector3 p = arCamera.transform.InverseTransformPoint(m_Target.transform.position);
        Console.WriteLine("target at " + p.x.ToString("F3") + " " + p.y.ToString("F3") + " " + p.z.ToString("F3"));
    }
}
