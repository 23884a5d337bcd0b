using System;
using ZorvoEngine;

// Turns multiple touch off and prints the touch count whenever it changes.
public class SingleTouchReporter : MonoBehaviour
{
    int m_LastCount;

    void Start()
    {
        Input.multiTouchEnabled = false;
        Console.WriteLine("multiTouchEnabled " + Input.multiTouchEnabled);
    }

    void Update()
    {
        if (Input.touchCount == m_LastCount)
            return;
        m_LastCount = Input.touchCount;
        Console.WriteLine("touchCount " + m_LastCount);
    }
}
