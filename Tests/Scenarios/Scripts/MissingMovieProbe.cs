using System;
using ZorvoEngine;

// Asks for a film the bundle does not have; the game must go on.
public class MissingMovieProbe : MonoBehaviour
{
    int frames;

    void Start()
    {
        iPhoneUtils.PlayMovie("missing.mp4", Color.black);
        // Nothing listens on port 1 of this machine.
        iPhoneUtils.PlayMovieURL("http://127.0.0.1:1/none.mp4", Color.black, 1);
        Handheld.Vibrate();
        iPhoneUtils.Vibrate();
    }

    void Update()
    {
        if (++frames == 60)
        {
            Console.WriteLine("game goes on without the movie");
            Application.Quit();
        }
    }
}
