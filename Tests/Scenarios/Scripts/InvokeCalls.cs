using System;
using ZorvoEngine;

// Invoke once, InvokeRepeating cancelled by name after three calls, and a
// repeat cancelled with CancelInvoke() before it ever runs.
public class InvokeCalls : MonoBehaviour
{
    float m_Started;
    int m_Repeats;

    void Start()
    {
        m_Started = Time.time;
        Invoke("Once", 0.3f);
        InvokeRepeating("Repeat", 0.1f, 0.1f);
        Console.WriteLine("invoking Repeat: " + IsInvoking("Repeat"));
    }

    void Once()
    {
        Console.WriteLine("Once after " + (Time.time - m_Started).ToString("R") + " s, frame " +
                          Time.deltaTime.ToString("R") + " s");
    }

    void Repeat()
    {
        ++m_Repeats;
        Console.WriteLine("Repeat " + m_Repeats + " after " + (Time.time - m_Started).ToString("R") + " s, frame " +
                          Time.deltaTime.ToString("R") + " s");
        if (m_Repeats == 3)
        {
            CancelInvoke("Repeat");
            Console.WriteLine("invoking Repeat after CancelInvoke: " + IsInvoking("Repeat"));
            InvokeRepeating("Never", 0.2f, 0.1f);
            Invoke("Finish", 0.6f);
            CancelInvoke();
            Console.WriteLine("invoking anything after CancelInvoke(): " + IsInvoking());
            Invoke("Finish", 0.6f);
        }
    }

    void Never()
    {
        Console.WriteLine("Never ran");
    }

    void Finish()
    {
        Console.WriteLine("invokes done after " + m_Repeats + " repeats");
        Application.Quit();
    }
}
