using System;
using ZorvoEngine;

// Reports the application's pause and quit messages with the frame they came in.
public class LifeCycleListener : MonoBehaviour
{
    void OnApplicationPause(bool paused)
    {
        Console.WriteLine("OnApplicationPause(" + paused + ")");
    }

    void OnApplicationQuit()
    {
        Console.WriteLine("OnApplicationQuit");
    }
}
