using System;
using System.Collections;
using System.Text;
using ZorvoEngine;

// Posts a body with request headers of its own to ZORVO_SCENARIO_URL and
// prints the server's answer.
public class WWWHeaderPoster : MonoBehaviour
{
    IEnumerator Start()
    {
        Hashtable headers = new Hashtable();
        headers["Content-Type"] = "application/json";
        headers["X-Zorvo-Probe"] = "seven";
        byte[] body = Encoding.UTF8.GetBytes("{\"level\": 7}");
        WWW www = new WWW(Environment.GetEnvironmentVariable("ZORVO_SCENARIO_URL"), body, headers);
        yield return www;
        Console.WriteLine("post answer: " + www.text + ", error: " + (www.error ?? "none"));
        Application.Quit();
    }
}
