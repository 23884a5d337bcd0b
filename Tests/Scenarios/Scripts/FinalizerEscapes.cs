using System;
using System.Reflection;
using ZorvoEngine;

// Finalizers whose exceptions meet finally and catch clauses on their way
// out; each message says whether it should leave the finalizer. A few of each
// are dropped, as the conservative collector may keep one alive.
public class FinalizerEscapes : MonoBehaviour
{
    const int kCopies = 3;

    class EscapesPastACaughtOne
    {
        ~EscapesPastACaughtOne()
        {
            try
            {
                throw new InvalidOperationException("escapes past a finally that caught another");
            }
            finally
            {
                try
                {
                    throw new ArgumentException("stays: caught inside the finally");
                }
                catch (ArgumentException)
                {
                }
            }
        }
    }

    class ThrowsFromAFinally
    {
        ~ThrowsFromAFinally()
        {
            try
            {
                throw new InvalidOperationException("stays: given up for the finally's own");
            }
            finally
            {
                throw new ArgumentException("escapes from a finally");
            }
        }
    }

    class CatchesWhatAFinallyThrew
    {
        ~CatchesWhatAFinallyThrew()
        {
            try
            {
                try
                {
                    throw new InvalidOperationException("stays: given up for the finally's own, then caught");
                }
                finally
                {
                    throw new ArgumentException("stays: caught after the finally");
                }
            }
            catch (ArgumentException)
            {
            }
        }
    }

    class Rethrows
    {
        ~Rethrows()
        {
            try
            {
                throw new InvalidOperationException("escapes rethrown");
            }
            catch (InvalidOperationException)
            {
                throw;
            }
        }
    }

    class CatchesAnInvokedThrow
    {
        static void Throw() { throw new InvalidOperationException("stays: thrown by an invoked method"); }

        ~CatchesAnInvokedThrow()
        {
            try
            {
                typeof(CatchesAnInvokedThrow).GetMethod("Throw", BindingFlags.NonPublic | BindingFlags.Static).Invoke(null, null);
            }
            catch (TargetInvocationException)
            {
            }
        }
    }

    static void Drop()
    {
        for (int i = 0; i < kCopies; ++i)
        {
            new EscapesPastACaughtOne();
            new ThrowsFromAFinally();
            new CatchesWhatAFinallyThrew();
            new Rethrows();
            new CatchesAnInvokedThrow();
        }
    }

    int m_Frames;

    void Update()
    {
        if (++m_Frames != 5)
            return;
        Drop();
        GC.Collect();
        GC.WaitForPendingFinalizers();
        Console.WriteLine("FinalizerEscapes waited");
        Application.Quit();
    }
}
