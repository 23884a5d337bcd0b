using System;
using ZorvoEngine;

// Moves a 3D 440 Hz source left of the listener through the rolloff modes,
// twenty frames each: linear from 1 to 3 at distance 2, then 1, inverse
// distance at 4, the default custom curve up to 3 at 1.5; then quits.
public class AudioSpace : MonoBehaviour
{
    const int Rate = 48000;
    int updates;
    AudioSource source;

    void Start()
    {
        source = GetComponent<AudioSource>();
        AudioClip clip = AudioClip.Create("spatial", 5 * Rate, 1, Rate, true, false);
        float[] samples = new float[5 * Rate];
        for (int i = 0; i < samples.Length; ++i)
            samples[i] = 0.5f * (float)Math.Cos(2.0 * Math.PI * 440.0 * i / Rate);
        clip.SetData(samples, 0);
        source.clip = clip;
        // Moves jump a whole unit in a frame; no pitch from them.
        source.dopplerLevel = 0.0f;
        source.minDistance = 1.0f;
        source.maxDistance = 3.0f;
    }

    void Update()
    {
        ++updates;
        switch (updates)
        {
        case 1:
            source.rolloffMode = AudioRolloffMode.Linear;
            transform.position = new Vector3(-2.0f, 0.0f, 0.0f);
            source.Play();
            break;
        case 21:
            transform.position = new Vector3(-1.0f, 0.0f, 0.0f);
            break;
        case 41:
            source.rolloffMode = AudioRolloffMode.Logarithmic;
            transform.position = new Vector3(-4.0f, 0.0f, 0.0f);
            break;
        case 61:
            source.rolloffMode = AudioRolloffMode.Custom;
            transform.position = new Vector3(-1.5f, 0.0f, 0.0f);
            break;
        case 81:
            Console.WriteLine("AudioSpace done " + source.isPlaying);
            Application.Quit();
            break;
        }
    }
}
