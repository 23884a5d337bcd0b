using System;
using ZorvoEngine;

// Counts the frames and reports after how many the application paused and
// resumed.
public class PauseFrameCounter : MonoBehaviour
{
    int m_Frames;

    void LateUpdate()
    {
        m_Frames++;
    }

    void OnApplicationPause(bool paused)
    {
        Console.WriteLine((paused ? "paused" : "resumed") + " after " + m_Frames + " frames");
    }
}
