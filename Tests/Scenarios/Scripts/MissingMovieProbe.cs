using System;
using ZorvoEngine;

// Asks for a film the bundle does not have; the game must go on.
public class MissingMovieProbe : MonoBehaviour
{
    int frames;

    void Start()
    {
        iPhoneUtils.PlayMovie("missing.mp4", Color.black);
        Handheld.Vibrate();
    }

    void Update()
    {
        if (++frames == 3)
        {
            Console.WriteLine("game goes on without the movie");
            Application.Quit();
        }
    }
}
