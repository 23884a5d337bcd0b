using System;
using ZorvoEngine;

// Plays a long tone from the start and reports, whenever the application is
// paused or resumed, whether it still plays, where it stands and the
// listener's pause.
public class AudioPauseProbe : MonoBehaviour
{
    const int Rate = 48000;
    AudioSource source;

    void Start()
    {
        source = GetComponent<AudioSource>();
        AudioClip clip = AudioClip.Create("held", 30 * Rate, 1, Rate, false, false);
        float[] samples = new float[30 * Rate];
        for (int i = 0; i < samples.Length; ++i)
            samples[i] = 0.25f;
        clip.SetData(samples, 0);
        source.clip = clip;
        source.Play();
    }

    void OnApplicationPause(bool paused)
    {
        Console.WriteLine("AudioPauseProbe paused " + paused + " playing " + source.isPlaying + " at " +
                          source.timeSamples + " listener pause " + AudioListener.pause);
    }
}
