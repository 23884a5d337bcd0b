using System;
using ZorvoEngine;

// Prints each frame's number, the last one just before the player ends.
public class LastFrameReporter : MonoBehaviour
{
    int m_Frames;

    void Update()
    {
        ++m_Frames;
        Console.WriteLine("frame " + m_Frames);
    }
}
