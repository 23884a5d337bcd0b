using System;
using System.Threading;
using ZorvoEngine;

// Starts a thread that throws and catches nothing; prints every 10th frame.
public class ThreadThrower : MonoBehaviour
{
    int m_Frames;

    void Start()
    {
        new Thread(() => { throw new InvalidOperationException("thrown on a thread of its own"); }).Start();
    }

    void Update()
    {
        if (++m_Frames % 10 == 0)
            Console.WriteLine("ThreadThrower updating at " + m_Frames);
    }
}
