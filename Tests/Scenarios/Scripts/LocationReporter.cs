using System;
using System.Globalization;
using ZorvoEngine;

// Starts the location service and the compass and prints each new fix and
// heading with the frame it came in; quits after the third fix, or at once
// when the service is off. It asks for 60 frames a second, so that frames
// and the wall clock part even on an idle machine.
public class LocationReporter : MonoBehaviour
{
    double m_LastFix = -1.0;
    double m_LastHeading = -1.0;
    int m_Fixes;

    void Start()
    {
        Application.targetFrameRate = 60;
        Console.WriteLine("location enabled by user: " + Input.location.isEnabledByUser);
        Input.location.Start(10.0f, 0.0f);
        Input.compass.enabled = true;
        Console.WriteLine("status after start: " + Input.location.status);
    }

    void Update()
    {
        LocationServiceStatus status = Input.location.status;
        if (status == LocationServiceStatus.Failed || !Input.location.isEnabledByUser)
        {
            Console.WriteLine("location status: " + status);
            Application.Quit();
            return;
        }
        if (status != LocationServiceStatus.Running)
            return;
        LocationInfo fix = Input.location.lastData;
        if (fix.timestamp != m_LastFix)
        {
            m_LastFix = fix.timestamp;
            ++m_Fixes;
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "fix {0}: {1:F4} {2:F4} {3:F1} +-{4:F0}/{5:F0} in frame {6}",
                m_Fixes, fix.latitude, fix.longitude, fix.altitude, fix.horizontalAccuracy, fix.verticalAccuracy,
                Time.frameCount));
        }
        if (Input.compass.enabled && Input.compass.timestamp != m_LastHeading)
        {
            m_LastHeading = Input.compass.timestamp;
            Vector3 raw = Input.compass.rawVector;
            Console.WriteLine(string.Format(CultureInfo.InvariantCulture, "heading: magnetic {0:F1} true {1:F1} raw {2:F1} {3:F1} {4:F1} in frame {5}",
                Input.compass.magneticHeading, Input.compass.trueHeading, raw.x, raw.y, raw.z, Time.frameCount));
        }
        if (m_Fixes == 3)
        {
            Input.location.Stop();
            Console.WriteLine("stopped: " + Input.location.status);
            Application.Quit();
        }
    }
}
