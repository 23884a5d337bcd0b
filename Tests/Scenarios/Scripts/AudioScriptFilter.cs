using System;
using ZorvoEngine;

// Plays a 440 Hz tone through its own OnAudioFilterRead: for ten updates the
// filter scales it to a quarter, for ten more it throws, for ten more it
// silences it, and then the script disables itself and the tone sounds whole.
public class AudioScriptFilter : MonoBehaviour
{
    const int Rate = 48000;
    int updates;
    volatile int phase;
    volatile int blockLength;
    volatile int blockChannels;

    void Start()
    {
        AudioSource source = GetComponent<AudioSource>();
        int frames = 3 * Rate;
        AudioClip clip = AudioClip.Create("tone", frames, 1, Rate, false, false);
        float[] samples = new float[frames];
        for (int i = 0; i < frames; ++i)
            samples[i] = 0.5f * (float)Math.Cos(2.0 * Math.PI * 440.0 * i / Rate);
        clip.SetData(samples, 0);
        source.clip = clip;
    }

    void OnAudioFilterRead(float[] data, int channels)
    {
        blockLength = data.Length;
        blockChannels = channels;
        if (phase == 1)
            throw new InvalidOperationException("the filter refuses this block");
        float gain = phase == 0 ? 0.25f : 0.0f;
        for (int i = 0; i < data.Length; ++i)
            data[i] *= gain;
    }

    void Update()
    {
        ++updates;
        switch (updates)
        {
        case 1:
            GetComponent<AudioSource>().Play();
            break;
        case 5:
            Console.WriteLine("AudioScriptFilter block " + blockLength + " channels " + blockChannels);
            break;
        case 11:
            phase = 1;
            break;
        case 21:
            phase = 2;
            break;
        case 31:
            enabled = false;
            break;
        }
    }
}
