using System;
using ZorvoEngine;

// Throws from Update on frame 3; the player logs it and goes on updating.
public class Thrower : MonoBehaviour
{
    int m_Frames;

    void Update()
    {
        ++m_Frames;
        if (m_Frames == 3)
            throw new InvalidOperationException("thrown on frame 3");
        if (m_Frames == 5)
            Console.WriteLine("Thrower still updating at 5");
    }
}
