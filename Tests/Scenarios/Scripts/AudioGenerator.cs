using System;
using ZorvoEngine;

// Makes a 1000 Hz tone in its own OnAudioFilterRead on a source that has no
// clip, so the source plays the script's signal as its sound; stops it sixty
// updates later.
public class AudioGenerator : MonoBehaviour
{
    const int Rate = 48000;
    int updates;
    double phase;
    volatile int blockChannels;

    void OnAudioFilterRead(float[] data, int channels)
    {
        blockChannels = channels;
        for (int i = 0; i + channels <= data.Length; i += channels)
        {
            float value = 0.5f * (float)Math.Sin(phase);
            phase += 2.0 * Math.PI * 1000.0 / Rate;
            for (int c = 0; c < channels; ++c)
                data[i + c] = value;
        }
    }

    void Update()
    {
        ++updates;
        AudioSource source = GetComponent<AudioSource>();
        if (updates == 1)
            source.Play();
        else if (updates == 5)
            Console.WriteLine("AudioGenerator playing " + source.isPlaying + " clip null " + (source.clip == null) +
                              " channels " + blockChannels);
        else if (updates == 61)
        {
            source.Stop();
            Console.WriteLine("AudioGenerator stopped playing " + source.isPlaying);
        }
    }
}
