using System;
using ZorvoEngine;

// Plays the bundled Ogg clip on the left at its first update, builds an 880 Hz
// clip from the script and plays it on the right twenty updates later after a
// delay of 4410 samples at 44.1 kHz, reports the clips and, while both sound,
// the mix's spectrum peak on the left and level on the right, and quits.
public class AudioTones : MonoBehaviour
{
    const int Rate = 48000;
    int updates;
    AudioSource bundled;
    AudioSource own;

    static void Report(string what)
    {
        Console.WriteLine("AudioTones " + what);
    }

    void Start()
    {
        bundled = GameObject.Find("Bundled").GetComponent<AudioSource>();
        own = GetComponent<AudioSource>();
        AudioClip clip = bundled.clip;
        Report("bundled clip channels " + clip.channels + " frequency " + clip.frequency + " length " +
               clip.length.ToString("F2") + " ready " + clip.isReadyToPlay + " playing " + bundled.isPlaying);
    }

    void Update()
    {
        ++updates;
        if (updates == 1)
        {
            bundled.pan = -1.0f;
            bundled.Play();
        }
        else if (updates == 21)
        {
            AudioClip made = AudioClip.Create("made", Rate, 1, Rate, false, false);
            float[] tone = new float[Rate];
            for (int i = 0; i < tone.Length; ++i)
                tone[i] = 0.5f * (float)Math.Cos(2.0 * Math.PI * 880.0 * i / Rate);
            made.SetData(tone, 0);
            float[] back = new float[4];
            made.GetData(back, 100);
            Report("made " + made.name + " samples " + made.samples + " length " + made.length.ToString("F2") +
                   " read back " + (back[0] == tone[100] && back[3] == tone[103]));
            own.clip = made;
            own.pan = 1.0f;
            own.Play(4410);
            Report("own playing " + own.isPlaying + " rate " + AudioSettings.outputSampleRate);
        }
        else if (updates == 50)
        {
            float[] spectrum = AudioListener.GetSpectrumData(1024, 0, FFTWindow.Hanning);
            int peak = 0;
            for (int i = 1; i < spectrum.Length; ++i)
                if (spectrum[i] > spectrum[peak])
                    peak = i;
            float[] wave = AudioListener.GetOutputData(256, 1);
            float loudest = 0.0f;
            foreach (float value in wave)
                loudest = Math.Max(loudest, Math.Abs(value));
            Report("left spectrum peak " + (peak * AudioSettings.outputSampleRate / 2.0f / spectrum.Length).ToString("F0") +
                   " right level " + loudest.ToString("F2"));
        }
        else if (updates == 100)
            Application.Quit();
    }
}
