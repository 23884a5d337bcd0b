using ZorvoEngine;

// A clip on a source, once or looping: how every scene and character plays
// its sounds.
public static class SceneAudio
{
    public static void PlayOnce(AudioSource audio, AudioClip clip)
    {
        Play(audio, clip, false);
    }

    public static void PlayLooping(AudioSource audio, AudioClip clip)
    {
        Play(audio, clip, true);
    }

    static void Play(AudioSource audio, AudioClip clip, bool loop)
    {
        audio.clip = clip;
        audio.loop = loop;
        audio.Play();
    }
}
