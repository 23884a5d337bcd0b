using System;
using ZorvoEngine;

// Sits on the skinned strip whose upper bone carries a bundled waving clip;
// reports, every frame, the bone's turn about z in degrees. Frames advance a
// tenth of a second.
public class StripWaveWatcher : MonoBehaviour
{
    Transform m_Upper;

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        m_Upper = GameObject.Find("Upper").transform;
        Console.WriteLine("StripWaveWatcher playing " + m_Upper.gameObject.animation.isPlaying);
    }

    void LateUpdate()
    {
        Quaternion q = m_Upper.localRotation;
        double degrees = 2.0 * Math.Atan2(q.z, q.w) * 180.0 / Math.PI;
        Console.WriteLine("StripWaveWatcher frame " + Time.frameCount + " angle " + degrees.ToString("0"));
    }
}
