using System;
using ZorvoEngine;

// At ten frames a second, after eight frames hands the flare of the light "Beacon" to the light
// "Lamp" and turns the lamp magenta.
public class LampFlareSwitcher : MonoBehaviour
{
    int m_Updates;

    void Start()
    {
        // Flares fade in and out over a few tenths of a second.
        Time.captureFramerate = 10;
        Light lamp = GameObject.Find("Lamp").light;
        Light beacon = GameObject.Find("Beacon").light;
        Console.WriteLine("LampFlareSwitcher lamp flare " + (lamp.flare == null) + " beacon flare " + beacon.flare.name);
    }

    void Update()
    {
        if (++m_Updates != 8)
            return;
        Light lamp = GameObject.Find("Lamp").light;
        Light beacon = GameObject.Find("Beacon").light;
        lamp.flare = beacon.flare;
        beacon.flare = null;
        lamp.color = new Color(1f, 0f, 1f, 1f);
        Console.WriteLine("LampFlareSwitcher switched lamp flare " + lamp.flare.name + " beacon flare " +
                          (beacon.flare == null));
    }
}
