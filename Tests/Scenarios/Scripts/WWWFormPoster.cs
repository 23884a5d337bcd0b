using System;
using System.Collections;
using ZorvoEngine;

// Posts a form to ZORVO_SCENARIO_URL and prints the server's answer.
public class WWWFormPoster : MonoBehaviour
{
    IEnumerator Start()
    {
        WebForm form = new WebForm();
        form.AddField("player", "Ada Lovelace");
        form.AddField("score", 1815);
        WWW www = new WWW(Environment.GetEnvironmentVariable("ZORVO_SCENARIO_URL"), form);
        yield return www;
        Console.WriteLine("form answer: " + www.text);
        Application.Quit();
    }
}
