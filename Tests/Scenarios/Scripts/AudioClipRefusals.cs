using System;
using ZorvoEngine;

// Asks for clips of layouts no sound can have, reads and writes a clip at
// negative offsets, and gives its source values that are no numbers or out
// of range; prints what came back.
public class AudioClipRefusals : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("AudioClipRefusals no channels " + Made(AudioClip.Create("none", 100, 0, 48000, false, false)));
        Console.WriteLine("AudioClipRefusals frequency 0 " + Made(AudioClip.Create("still", 100, 1, 0, false, false)));
        Console.WriteLine("AudioClipRefusals frequency -5 " + Made(AudioClip.Create("back", 100, 1, -5, false, false)));
        Console.WriteLine("AudioClipRefusals length -1 " + Made(AudioClip.Create("before", -1, 1, 48000, false, false)));
        Console.WriteLine("AudioClipRefusals 1000 channels " + Made(AudioClip.Create("wide", 100, 1000, 48000, false, false)));
        Console.WriteLine("AudioClipRefusals 65537 channels " + Made(AudioClip.Create("wrapped", 100, 65537, 48000, false, false)));

        AudioClip clip = AudioClip.Create("kept", 100, 2, 48000, false, false);
        float[] written = new float[20];
        for (int i = 0; i < written.Length; ++i)
            written[i] = 0.5f;
        clip.SetData(written, 0);
        float[] read = new float[20];
        for (int i = 0; i < read.Length; ++i)
            read[i] = -2.0f;
        clip.GetData(read, -1);
        Console.WriteLine("AudioClipRefusals read at -1 left " + (read[0] == -2.0f && read[19] == -2.0f ? "the array" : "samples"));
        float[] zeros = new float[20];
        clip.SetData(zeros, -5);
        clip.GetData(read, 0);
        Console.WriteLine("AudioClipRefusals after writing at -5 the clip holds " + read[0] + " " + read[19]);

        AudioSource source = GetComponent<AudioSource>();
        source.clip = clip;
        source.volume = 0.5f;
        source.pitch = 1.5f;
        source.volume = float.NaN;
        source.pitch = float.NaN;
        source.pitch = float.PositiveInfinity;
        Console.WriteLine("AudioClipRefusals source keeps volume " + source.volume + " pitch " + source.pitch);
        source.time = -5.0f;
        Console.WriteLine("AudioClipRefusals time -5 starts at sample " + (uint)source.timeSamples);
        source.time = 1e30f;
        Console.WriteLine("AudioClipRefusals time 1e30 starts at sample " + (uint)source.timeSamples);
        Application.Quit();
    }

    static string Made(AudioClip clip)
    {
        return clip == null ? "null" : clip.channels + " channels at " + clip.frequency;
    }
}
