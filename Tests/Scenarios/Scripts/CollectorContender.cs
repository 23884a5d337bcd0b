using System;
using System.Threading;
using ZorvoEngine;

// Collects on the main thread every frame while a thread of its own allocates
// large arrays, each of which takes the collector's lock, and drops objects
// with finalizers, which keep the finalizer thread taking it too; prints how
// many collections ran once every one has.
public class CollectorContender : MonoBehaviour
{
    const int kCollections = 30;
    static int s_Finalized;

    class Counted
    {
        ~Counted() { Interlocked.Increment(ref s_Finalized); }
    }

    Thread m_Thread;
    volatile bool m_Stop;
    volatile int m_Rounds;
    long m_Allocated;
    int m_Collections;

    void Allocate()
    {
        while (!m_Stop)
        {
            m_Allocated += new byte[64 * 1024].Length;
            for (int i = 0; i < 50; ++i)
                new Counted();
            ++m_Rounds;
        }
    }

    void Start()
    {
        m_Thread = new Thread(Allocate);
        m_Thread.Start();
        // The collections below race the thread only once it allocates.
        while (m_Rounds == 0)
            Thread.Yield();
    }

    void Update()
    {
        GC.Collect();
        if (++m_Collections < kCollections)
            return;
        m_Stop = true;
        m_Thread.Join();
        GC.Collect();
        GC.WaitForPendingFinalizers();
        Console.WriteLine("CollectorContender collected " + m_Collections + " times beside " +
                          (m_Allocated > 0 && s_Finalized > 0 ? "allocations and finalizers" : "nothing"));
        Application.Quit();
    }
}
