using System;
using ZorvoEngine;

// Plays a long made clip from the second frame and, sixty frames on, prints
// how far the clip got against the game time that passed meanwhile.
public class AudioClockPace : MonoBehaviour
{
    int frames;
    float started;

    void Update()
    {
        ++frames;
        AudioSource source = GetComponent<AudioSource>();
        if (frames == 2)
        {
            AudioClip clip = AudioClip.Create("long", 48000 * 20, 1, 48000, false, false);
            float[] samples = new float[48000 * 20];
            for (int i = 0; i < samples.Length; ++i)
                samples[i] = (float)(0.25 * Math.Sin(2.0 * Math.PI * 500.0 * i / 48000.0));
            clip.SetData(samples, 0);
            source.clip = clip;
            source.Play();
            started = Time.time;
        }
        else if (frames == 62)
        {
            Console.WriteLine("AudioClockPace game " + (Time.time - started).ToString("R") + " clip " + source.time.ToString("R") +
                              " total " + Time.time.ToString("R"));
            Application.Quit();
        }
    }
}
