using System;
using System.IO;
using ZorvoEngine;

// Sits on the main camera's object: clears to magenta from the fifth frame,
// prints the touches the frame sees and clears to cyan once one has ended;
// leaves the file "paused" in the working folder once the player pauses it.
public class WindowProbe : MonoBehaviour
{
    int m_Frames;

    void Update()
    {
        if (++m_Frames == 5)
        {
            camera.backgroundColor = new Color(1f, 0f, 1f, 1f);
            Console.WriteLine("WindowProbe magenta");
        }
        foreach (Touch touch in Input.touches)
        {
            Console.WriteLine("WindowProbe touch " + touch.phase + " at " + touch.position.x + "," + touch.position.y);
            if (touch.phase == TouchPhase.Ended)
                camera.backgroundColor = new Color(0f, 1f, 1f, 1f);
        }
    }

    void OnApplicationPause(bool paused)
    {
        if (paused)
            File.WriteAllText("paused", "");
    }
}
