using System;
using System.Collections;
using ZorvoEngine;

// Downloads the Ogg clip at ZORVO_SCENARIO_URL, plays it once it is ready on
// the source beside it for forty frames and quits; asks for a clip from a URL
// that names no audio type as well, and the download's own Ogg Vorbis clip.
public class AudioDownloader : MonoBehaviour
{
    static void Report(string what)
    {
        Console.WriteLine("AudioDownloader " + what);
    }

    IEnumerator Start()
    {
        string url = Environment.GetEnvironmentVariable("ZORVO_SCENARIO_URL");
        WWW untyped = new WWW(url.Substring(0, url.LastIndexOf('.')));
        Report("untyped clip null " + (untyped.GetAudioClip(false) == null));
        WWW www = new WWW(url);
        AudioClip clip = www.GetAudioClip(false, false);
        Report("while downloading ready " + clip.isReadyToPlay);
        Report("ogg while downloading null " + (www.oggVorbis == null));
        yield return www;
        AudioClip ogg = www.oggVorbis;
        Report("ogg clip " + ogg.name + " ready " + ogg.isReadyToPlay + " samples " + ogg.samples);
        Report("downloaded ready " + clip.isReadyToPlay + " channels " + clip.channels + " frequency " +
               clip.frequency + " samples " + clip.samples);
        AudioSource source = GetComponent<AudioSource>();
        source.clip = clip;
        source.Play();
        for (int frame = 0; frame < 40; ++frame)
            yield return null;
        Report("still playing " + source.isPlaying);
        Application.Quit();
    }
}
