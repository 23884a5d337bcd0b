using System;
using ZorvoEngine;

// Asks the clock for a negative scale and steps that are no numbers, asks
// for a screen of no size, and watches that game time still runs forwards.
public class TimeRefusals : MonoBehaviour
{
    int frames;
    float lastTime;
    bool backwards;

    void Start()
    {
        Time.timeScale = -1.0f;
        Time.fixedDeltaTime = 0.0f;
        Time.maximumDeltaTime = float.NaN;
        Screen.SetResolution(-1, -1, false);
        Console.WriteLine("timeScale " + Time.timeScale + ", fixedDeltaTime " + Time.fixedDeltaTime.ToString("R") +
                          ", maximumDeltaTime " + Time.maximumDeltaTime.ToString("R"));
    }

    void Update()
    {
        backwards = backwards || Time.time < lastTime;
        lastTime = Time.time;
        if (++frames == 20)
        {
            Console.WriteLine("time ran " + (backwards || Time.time < 0.0f ? "backwards" : "forwards"));
            Application.Quit();
        }
    }
}
