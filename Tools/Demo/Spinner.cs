using System;
using ZorvoEngine;

// Turns and moves its object a little every frame and says what the player tells it.
public class Spinner : MonoBehaviour
{
    int m_Frames;

    void Start()
    {
        Console.WriteLine("Spinner started");
    }

    void Update()
    {
        ++m_Frames;
        transform.Rotate(0.0f, 4.0f, 0.0f);
        transform.Translate(0.01f, 0.0f, 0.0f);
        if (m_Frames % 30 == 0)
            Console.WriteLine("Spinner frame " + m_Frames + " at x " + transform.position.x.ToString("F2"));
    }

    void OnApplicationPause(bool paused)
    {
        Console.WriteLine("Spinner paused " + paused);
    }

    void OnApplicationQuit()
    {
        Console.WriteLine("Spinner quit after " + m_Frames + " frames");
    }
}
