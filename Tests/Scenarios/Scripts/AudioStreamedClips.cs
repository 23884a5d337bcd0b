using System;
using ZorvoEngine;

// Reports the two bundled clips of the level (one streamed from the bundle's
// resource file, one opened afresh for every play) and plays them, one on
// each side.
public class AudioStreamedClips : MonoBehaviour
{
    AudioSource fromFile;
    AudioSource perPlay;
    int updates;

    static string Describe(AudioClip clip)
    {
        return "samples " + clip.samples + " length " + clip.length.ToString("F2") + " ready " + clip.isReadyToPlay;
    }

    void Update()
    {
        ++updates;
        if (updates == 1)
        {
            fromFile = GameObject.Find("FromFile").GetComponent<AudioSource>();
            perPlay = GameObject.Find("PerPlay").GetComponent<AudioSource>();
            Console.WriteLine("AudioStreamedClips from file " + Describe(fromFile.clip));
            Console.WriteLine("AudioStreamedClips per play " + Describe(perPlay.clip));
            fromFile.Play();
            perPlay.Play();
        }
        else if (updates == 5)
            Console.WriteLine("AudioStreamedClips playing " + fromFile.isPlaying + " " + perPlay.isPlaying +
                              " per play " + Describe(perPlay.clip));
    }
}
