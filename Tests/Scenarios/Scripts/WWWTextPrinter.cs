using System;
using System.Collections;
using ZorvoEngine;

// Downloads the text at ZORVO_SCENARIO_URL, waiting on it from a coroutine, and prints it.
public class WWWTextPrinter : MonoBehaviour
{
    IEnumerator Start()
    {
        WWW www = new WWW(Environment.GetEnvironmentVariable("ZORVO_SCENARIO_URL"));
        Console.WriteLine("download started, done: " + www.isDone);
        yield return www;
        Console.WriteLine("download done: " + www.isDone + ", error: " + (www.error ?? "none"));
        Console.WriteLine("downloaded text: " + www.text);
        Application.Quit();
    }
}
