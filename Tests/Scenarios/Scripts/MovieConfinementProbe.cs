using System;
using ZorvoEngine;

// Asks for films that lie outside the bundle and the data folder, one at a
// URL holding a token, and one in the documents folder.
public class MovieConfinementProbe : MonoBehaviour
{
    int frames;

    void Start()
    {
        Handheld.PlayFullScreenMovie("../../../outside.mp4");
        iPhoneUtils.PlayMovie(Application.dataPath + "/../../outside.mp4", Color.black);
        // Nothing listens on port 1 of this machine.
        iPhoneUtils.PlayMovieURL("http://127.0.0.1:1/none.mp4?token=SECRET-TOKEN-123", Color.black, 1);
        Handheld.PlayFullScreenMovie(Application.persistentDataPath + "/inside.mp4");
    }

    void Update()
    {
        if (++frames == 150)
            Application.Quit();
    }
}
