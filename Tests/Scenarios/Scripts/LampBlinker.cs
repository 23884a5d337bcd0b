using System;
using ZorvoEngine;

// Switches the level's sun off in frame 3, on again in frame 5 and makes it
// red in frame 7, printing each step with its frame.
public class LampBlinker : MonoBehaviour
{
    Light sun;
    int frame;

    void Start()
    {
        GameObject found = GameObject.Find("Sun");
        sun = found != null ? found.light : null;
        Console.WriteLine("LampBlinker sun " + (sun != null));
    }

    void Update()
    {
        ++frame;
        if (sun == null)
            return;
        if (frame == 3)
            sun.enabled = false;
        else if (frame == 5)
            sun.enabled = true;
        else if (frame == 7)
            sun.color = new Color(1f, 0f, 0f, 1f);
        else
            return;
        Console.WriteLine("LampBlinker frame " + frame + " enabled " + sun.enabled + " red " + sun.color.r +
                          " green " + sun.color.g);
    }
}
