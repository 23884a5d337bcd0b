using System;
using ZorvoEngine;

// Plays a long film that a touch may end, and tells when the game goes on.
public class CancelledMovieProbe : MonoBehaviour
{
    bool resumed;

    void Start()
    {
        iPhoneUtils.PlayMovie("long.mp4", Color.black, (int)FullScreenMovieControlMode.CancelOnInput);
    }

    void OnApplicationPause(bool paused)
    {
        resumed = !paused;
    }

    void Update()
    {
        if (!resumed)
            return;
        Console.WriteLine("game resumed after the movie");
        Application.Quit();
    }
}
