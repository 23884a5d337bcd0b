using System;
using ZorvoEngine;

// Asks the clock for a scale of 100 and one below zero, for steps out of
// range and steps that are no numbers, asks for a screen of no size, and
// watches game time run backwards under the negative scale.
public class TimeRefusals : MonoBehaviour
{
    int frames;
    float startTime;

    void Start()
    {
        Time.timeScale = 100.0f;
        Console.WriteLine("timeScale after 100: " + Time.timeScale);
        Time.timeScale = -1.0f;
        Time.fixedDeltaTime = 0.0f;
        Time.maximumDeltaTime = float.NaN;
        Screen.SetResolution(-1, -1, false);
        Console.WriteLine("timeScale " + Time.timeScale + ", fixedDeltaTime " + Time.fixedDeltaTime.ToString("R") +
                          ", maximumDeltaTime " + Time.maximumDeltaTime.ToString("R"));
        Time.fixedDeltaTime = 20.0f;
        Time.maximumDeltaTime = 1.0f;
        Console.WriteLine("fixedDeltaTime " + Time.fixedDeltaTime + ", maximumDeltaTime " + Time.maximumDeltaTime);
        Time.fixedDeltaTime = 0.02f;
        Time.maximumDeltaTime = 0.33333334f;
    }

    void Update()
    {
        if (++frames == 5)
            startTime = Time.time;
        if (frames == 20)
        {
            Console.WriteLine("time ran " + (Time.time < startTime ? "backwards" : "forwards"));
            Application.Quit();
        }
    }
}
