using System;
using ZorvoEngine;

// Plays a clip of a 300 Hz and a 6000 Hz tone; ten updates on, adds a
// low-pass filter at 1000 Hz to the source's object, ten more on disables it.
// Also sets each filter parameter on an object of its own (with a silent source) and reports what
// reads back, and what a destroyed filter does.
public class AudioFilters : MonoBehaviour
{
    const int Rate = 48000;
    int updates;
    AudioSource source;
    AudioLowPassFilter lowPass;
    AudioEchoFilter destroyed;

    static void Report(string what)
    {
        Console.WriteLine("AudioFilters " + what);
    }

    void Start()
    {
        source = GetComponent<AudioSource>();
        int frames = 3 * Rate;
        AudioClip clip = AudioClip.Create("two tones", frames, 1, Rate, false, false);
        float[] samples = new float[frames];
        for (int i = 0; i < frames; ++i)
            samples[i] = 0.25f * (float)(Math.Cos(2.0 * Math.PI * 300.0 * i / Rate) + Math.Cos(2.0 * Math.PI * 6000.0 * i / Rate));
        clip.SetData(samples, 0);
        source.clip = clip;
    }

    static void ReportParameters()
    {
        // A filter needs a source or listener on its object; this source has no clip.
        GameObject probe = new GameObject("Probe");
        probe.AddComponent<AudioSource>();
        AudioEchoFilter echo = probe.AddComponent<AudioEchoFilter>();
        echo.delay = 500.7f;
        echo.decayRatio = 0.25f;
        echo.dryMix = 0.75f;
        echo.wetMix = 0.5f;
        Report("echo " + echo.delay.ToString("F1") + " " + echo.decayRatio + " " + echo.dryMix + " " + echo.wetMix);
        AudioChorusFilter chorus = probe.AddComponent<AudioChorusFilter>();
        chorus.dryMix = 0.125f;
        chorus.wetMix1 = 0.25f;
        chorus.wetMix2 = 0.375f;
        chorus.wetMix3 = 0.625f;
        chorus.delay = 60.0f;
        chorus.rate = 1.5f;
        chorus.depth = 0.75f;
        chorus.feedback = 0.5f;
        Report("chorus " + chorus.dryMix + " " + chorus.wetMix1 + " " + chorus.wetMix2 + " " + chorus.wetMix3 + " "
               + chorus.delay + " " + chorus.rate + " " + chorus.depth + " " + chorus.feedback);
        AudioHighPassFilter highPass = probe.AddComponent<AudioHighPassFilter>();
        highPass.cutoffFrequency = 3000.0f;
        highPass.highpassResonaceQ = 2.5f;
        Report("high pass " + highPass.cutoffFrequency + " " + highPass.highpassResonaceQ);
        AudioDistortionFilter distortion = probe.AddComponent<AudioDistortionFilter>();
        distortion.distortionLevel = 0.875f;
        Report("distortion " + distortion.distortionLevel);
    }

    void Update()
    {
        ++updates;
        switch (updates)
        {
        case 1:
            source.Play();
            break;
        case 11:
            lowPass = gameObject.AddComponent<AudioLowPassFilter>();
            lowPass.cutoffFrequency = 1000.0f;
            lowPass.lowpassResonaceQ = 1.5f;
            Report("low pass " + lowPass.cutoffFrequency + " " + lowPass.lowpassResonaceQ);
            break;
        case 21:
            lowPass.enabled = false;
            ReportParameters();
            GameObject gone = new GameObject("Gone");
            gone.AddComponent<AudioSource>();
            destroyed = gone.AddComponent<AudioEchoFilter>();
            Destroy(destroyed);
            break;
        case 22:
            try
            {
                Report("destroyed delay " + destroyed.delay);
            }
            catch (NullReferenceException)
            {
                Report("destroyed filter raises NullReferenceException");
            }
            break;
        case 31:
            Application.Quit();
            break;
        }
    }
}
