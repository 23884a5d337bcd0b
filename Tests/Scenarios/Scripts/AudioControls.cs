using System;
using ZorvoEngine;

// Drives one source through a timeline of updates, ten frames apart: a
// 440 Hz clip at pitch 2, then pitch 1, half volume, paused, resumed,
// stopped, then a 50 ms 660 Hz clip looped for thirty frames; reports the
// position across the pause.
public class AudioControls : MonoBehaviour
{
    const int Rate = 48000;
    int updates;
    AudioSource source;

    static void Report(string what)
    {
        Console.WriteLine("AudioControls " + what);
    }

    static AudioClip Tone(string name, float frequency, int frames)
    {
        AudioClip clip = AudioClip.Create(name, frames, 1, Rate, false, false);
        float[] samples = new float[frames];
        for (int i = 0; i < frames; ++i)
            samples[i] = 0.5f * (float)Math.Cos(2.0 * Math.PI * frequency * i / Rate);
        clip.SetData(samples, 0);
        return clip;
    }

    void Start()
    {
        source = GetComponent<AudioSource>();
        source.clip = Tone("long", 440.0f, 3 * Rate);
    }

    void Update()
    {
        ++updates;
        switch (updates)
        {
        case 1:
            source.pitch = 2.0f;
            source.Play();
            break;
        case 11:
            source.pitch = 1.0f;
            break;
        case 21:
            source.volume = 0.5f;
            break;
        case 31:
            source.Pause();
            Report("paused playing " + source.isPlaying + " at " + source.timeSamples);
            break;
        case 41:
            Report("before resume at " + source.timeSamples);
            source.Play();
            break;
        case 51:
            source.Stop();
            Report("stopped playing " + source.isPlaying);
            break;
        case 61:
            source.clip = Tone("short", 660.0f, Rate / 20);
            source.loop = true;
            source.volume = 1.0f;
            source.Play();
            break;
        case 91:
            Report("looping playing " + source.isPlaying);
            source.Stop();
            break;
        case 101:
            Application.Quit();
            break;
        }
    }
}
