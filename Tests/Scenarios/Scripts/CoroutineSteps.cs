using System;
using System.Collections;
using ZorvoEngine;

// Walks a coroutine through every kind of wait and prints where it resumes;
// a second coroutine, started by name, is stopped by name part-way.
public class CoroutineSteps : MonoBehaviour
{
    int m_Ticks;
    bool m_TickerStopped;

    void Start()
    {
        StartCoroutine("Ticker");
        StartCoroutine(Steps());
    }

    IEnumerator Ticker()
    {
        while (true)
        {
            ++m_Ticks;
            if (m_TickerStopped)
                Console.WriteLine("ticker ran after StopCoroutine");
            yield return null;
        }
    }

    IEnumerator Steps()
    {
        int frame = Time.frameCount;
        yield return null;
        Console.WriteLine("after yield null: " + (Time.frameCount - frame) + " frame later");

        frame = Time.frameCount;
        yield return new WaitForEndOfFrame();
        Console.WriteLine("after WaitForEndOfFrame: " + (Time.frameCount - frame) + " frames later");

        float started = Time.time;
        yield return new WaitForSeconds(0.5f);
        Console.WriteLine("after WaitForSeconds(0.5): " + (Time.time - started).ToString("R") + " s, frame " +
                          Time.deltaTime.ToString("R") + " s");

        yield return StartCoroutine(Inner());
        Console.WriteLine("outer resumed after inner");

        yield return new WaitForFixedUpdate();
        Console.WriteLine("after WaitForFixedUpdate: on the fixed clock " + (Time.time == Time.fixedTime));

        StopCoroutine("Ticker");
        m_TickerStopped = true;
        Console.WriteLine(m_Ticks > 1 ? "ticker stopped after ticking" : "ticker never ticked");
        yield return null;
        yield return null;
        Console.WriteLine("coroutines done");
        Application.Quit();
    }

    IEnumerator Inner()
    {
        Console.WriteLine("inner started");
        yield return null;
        yield return new WaitForSeconds(0.1f);
        Console.WriteLine("inner finished");
    }
}
