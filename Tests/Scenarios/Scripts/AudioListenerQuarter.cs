using System;
using ZorvoEngine;

// On the listener: its OnAudioFilterRead scales the whole mix to a quarter
// until the script disables itself at its thirty-first update.
public class AudioListenerQuarter : MonoBehaviour
{
    int updates;
    volatile int blocks;

    void OnAudioFilterRead(float[] data, int channels)
    {
        ++blocks;
        for (int i = 0; i < data.Length; ++i)
            data[i] *= 0.25f;
    }

    void Update()
    {
        if (++updates == 31)
        {
            Console.WriteLine("AudioListenerQuarter filtered blocks " + (blocks > 0));
            enabled = false;
        }
    }
}
