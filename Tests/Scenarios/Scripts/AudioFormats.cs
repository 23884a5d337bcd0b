using System;
using ZorvoEngine;

// Reports the bundled AIFF clip and tracker module, plays the AIFF at the
// first update and the module sixty updates later, once the AIFF has ended,
// and quits.
public class AudioFormats : MonoBehaviour
{
    int updates;
    AudioSource aiff;
    AudioSource module;

    static void Report(string what)
    {
        Console.WriteLine("AudioFormats " + what);
    }

    static void Describe(string name, AudioSource source)
    {
        AudioClip clip = source.clip;
        Report(name + " channels " + clip.channels + " frequency " + clip.frequency + " length " +
               clip.length.ToString("F2") + " ready " + clip.isReadyToPlay);
    }

    void Start()
    {
        aiff = GameObject.Find("Aiff").GetComponent<AudioSource>();
        module = GameObject.Find("Module").GetComponent<AudioSource>();
        Describe("aiff", aiff);
        Describe("module", module);
    }

    void Update()
    {
        ++updates;
        if (updates == 1)
            aiff.Play();
        else if (updates == 61)
            module.Play();
        else if (updates == 62)
            Report("module playing " + module.isPlaying);
        else if (updates == 130)
            Application.Quit();
    }
}
