using System;
using System.Collections;
using ZorvoEngine;

// Streams the Ogg clip at ZORVO_SCENARIO_URL while it downloads: plays it as
// soon as it can be opened, watches that it goes on playing while the rest of
// the download is still on its way, and quits once it has ended.
public class AudioStreamingDownload : MonoBehaviour
{
    static void Report(string what)
    {
        Console.WriteLine("AudioStreamingDownload " + what);
    }

    IEnumerator Start()
    {
        WWW www = new WWW(Environment.GetEnvironmentVariable("ZORVO_SCENARIO_URL"));
        AudioClip clip = www.GetAudioClip(false, true);
        while (!clip.isReadyToPlay)
            yield return null;
        AudioSource source = GetComponent<AudioSource>();
        source.clip = clip;
        source.Play();
        Report("started before the download was done " + !www.isDone);
        bool playedThrough = true;
        while (!www.isDone)
        {
            playedThrough = playedThrough && source.isPlaying;
            yield return null;
        }
        Report("played on while the download arrived " + playedThrough);
        while (source.isPlaying)
            yield return null;
        Report("ended");
        Application.Quit();
    }
}
