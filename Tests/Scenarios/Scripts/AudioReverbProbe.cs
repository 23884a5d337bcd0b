using System;
using ZorvoEngine;

// Reads and changes the bundled reverb zone and reverb filter, plays the short
// clip at the first update with the zone enabled and at update 40 with it
// disabled, and quits at update 80.
public class AudioReverbProbe : MonoBehaviour
{
    int updates;
    AudioReverbZone zone;
    AudioSource source;

    static void Report(string what)
    {
        Console.WriteLine("AudioReverbProbe " + what);
    }

    void Start()
    {
        zone = (AudioReverbZone)FindObjectOfType(typeof(AudioReverbZone));
        source = GetComponent<AudioSource>();
        Report("zone preset " + zone.reverbPreset + " room " + zone.room + " decay " + zone.decayTime.ToString("F2") +
               " distances " + zone.minDistance + " " + zone.maxDistance);
        zone.minDistance = 20.0f;
        zone.roomRolloffFactor = 12.0f;
        Report("zone changed max " + zone.maxDistance + " rolloff " + zone.roomRolloffFactor);
        zone.reverbPreset = AudioReverbPreset.Hangar;
        Report("zone preset " + zone.reverbPreset + " decay " + zone.decayTime.ToString("F2") + " rolloff " +
               zone.roomRolloffFactor);

        AudioReverbFilter filter = GetComponent<AudioReverbFilter>();
        Report("filter preset " + filter.reverbPreset + " dry " + filter.dryLevel + " rolloff " + filter.roomRolloff);
        filter.reverbPreset = AudioReverbPreset.PaddedCell;
        filter.decayTime = 9.0f;
        Report("filter padded cell decay " + filter.decayTime.ToString("F2"));
        filter.reverbPreset = AudioReverbPreset.User;
        filter.decayTime = 9.0f;
        Report("filter user decay " + filter.decayTime.ToString("F2"));
        filter.enabled = false;
    }

    void Update()
    {
        ++updates;
        if (updates == 1)
            source.Play();
        else if (updates == 40)
        {
            zone.enabled = false;
            source.Play();
        }
        else if (updates == 80)
            Application.Quit();
    }
}
