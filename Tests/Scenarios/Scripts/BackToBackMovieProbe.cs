using System;
using ZorvoEngine;

// Plays a second film on the first frame after the first one ends, and times the second.
public class BackToBackMovieProbe : MonoBehaviour
{
    int resumes;
    bool secondAsked;
    float secondRequested;

    void Start()
    {
        Handheld.PlayFullScreenMovie("clip.mp4");
    }

    void OnApplicationPause(bool paused)
    {
        if (paused)
            return;
        if (++resumes == 2)
        {
            Console.WriteLine("second film over after " + (Time.realtimeSinceStartup - secondRequested).ToString("F2"));
            Application.Quit();
        }
    }

    void Update()
    {
        if (resumes != 1 || secondAsked)
            return;
        secondAsked = true;
        secondRequested = Time.realtimeSinceStartup;
        Handheld.PlayFullScreenMovie("clip.mp4");
    }
}
