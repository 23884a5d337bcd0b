using System;
using ZorvoEngine;

// Switches the audio to mono at its first update, which restarts the kit,
// and then plays the bundled clip of its source: the clip must have its
// sound again after the restart.
public class AudioMonoRestart : MonoBehaviour
{
    int updates;

    void Update()
    {
        ++updates;
        AudioSource source = GetComponent<AudioSource>();
        if (updates == 1)
        {
            AudioSettings.speakerMode = AudioSpeakerMode.Mono;
            Console.WriteLine("AudioMonoRestart speaker mode " + AudioSettings.speakerMode + " clip samples " +
                              source.clip.samples);
        }
        else if (updates == 2)
            source.Play();
        else if (updates == 6)
            Console.WriteLine("AudioMonoRestart playing " + source.isPlaying);
    }
}
