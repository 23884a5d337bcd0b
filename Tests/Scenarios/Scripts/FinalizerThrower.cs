using System;
using System.Threading;
using ZorvoEngine;

// Drops an object whose finalizer throws, then counts how many of a batch of
// dropped objects are finalized after it, with the wait for finalizers at
// each step.
public class FinalizerThrower : MonoBehaviour
{
    const int kCounted = 200;
    static int s_Finalized;

    class Throwing
    {
        ~Throwing()
        {
            try
            {
                throw new InvalidOperationException("caught in a finalizer");
            }
            catch (InvalidOperationException)
            {
            }
            throw new InvalidOperationException("thrown by a finalizer");
        }
    }

    class Counted
    {
        ~Counted() { Interlocked.Increment(ref s_Finalized); }
    }

    static void DropThrowing() { new Throwing(); }

    static void DropCounted()
    {
        for (int i = 0; i < kCounted; ++i)
            new Counted();
    }

    static void CollectAndWait()
    {
        GC.Collect();
        GC.WaitForPendingFinalizers();
    }

    int m_Frames;

    void Update()
    {
        ++m_Frames;
        if (m_Frames == 5)
        {
            DropThrowing();
            CollectAndWait();
            Console.WriteLine("FinalizerThrower waited after the throwing finalizer");
        }
        else if (m_Frames == 10)
        {
            DropCounted();
            CollectAndWait();
            // The collector is conservative: a stray word may keep one alive.
            Console.WriteLine("FinalizerThrower finalized " + (s_Finalized >= kCounted - 5 ? "the batch" : s_Finalized + " of the batch"));
            Application.Quit();
        }
    }
}
