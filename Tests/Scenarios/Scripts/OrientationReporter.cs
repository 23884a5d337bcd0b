using System;
using ZorvoEngine;

// Prints the device orientation on the first frame and whenever it changes.
public class OrientationReporter : MonoBehaviour
{
    bool m_Reported;
    DeviceOrientation m_Last;

    void Update()
    {
        DeviceOrientation orientation = Input.deviceOrientation;
        if (m_Reported && orientation == m_Last)
            return;
        m_Reported = true;
        m_Last = orientation;
        Console.WriteLine("deviceOrientation " + orientation);
    }
}
