using System;
using ZorvoEngine;

// Plays the bundle's film on its first frame and tells when the game pauses
// for it and goes on after it.
public class MoviePlayerProbe : MonoBehaviour
{
    int framesAfterResume = -1;
    float pausedAt;

    void Start()
    {
        bool played = Handheld.PlayFullScreenMovie("clip.mp4", Color.red, FullScreenMovieControlMode.Hidden,
            FullScreenMovieScalingMode.AspectFit);
        // Ignored: a film is already playing.
        Handheld.PlayFullScreenMovie("other.mp4");
        Console.WriteLine("movie requested " + played + " at frame " + Time.frameCount);
    }

    void OnApplicationPause(bool paused)
    {
        Console.WriteLine("paused " + paused);
        if (paused)
        {
            pausedAt = Time.realtimeSinceStartup;
            return;
        }
        framesAfterResume = 0;
        Console.WriteLine("the game waited " + (Time.realtimeSinceStartup - pausedAt).ToString("F2"));
    }

    void Update()
    {
        if (framesAfterResume < 0)
            return;
        if (++framesAfterResume == 3)
        {
            Console.WriteLine("game resumed after the movie");
            Application.Quit();
        }
    }
}
