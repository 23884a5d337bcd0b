using System;
using ZorvoEngine;

// Asks for clips of no channels and of no frequency, and reads and writes a
// clip at negative offsets; prints what came back.
public class AudioClipRefusals : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("AudioClipRefusals no channels " + Made(AudioClip.Create("none", 100, 0, 48000, false, false)));
        Console.WriteLine("AudioClipRefusals frequency 0 " + Made(AudioClip.Create("still", 100, 1, 0, false, false)));
        Console.WriteLine("AudioClipRefusals frequency -5 " + Made(AudioClip.Create("back", 100, 1, -5, false, false)));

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
        Application.Quit();
    }

    static string Made(AudioClip clip)
    {
        return clip == null ? "null" : clip.channels + " channels at " + clip.frequency;
    }
}
