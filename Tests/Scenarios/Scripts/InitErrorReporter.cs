using System;
using ZorvoEngine;

// Beside the error screen on the AR camera: reports what the screen made of
// the library's start, then stands in for a library that failed to start
// (the player's library starts whenever the player does) by giving the
// screen each code in turn, ending with "initialisation failed", and reports
// the text and the camera's clearing; and says when the application quits.
public class InitErrorReporter : MonoBehaviour
{
    int frames;

    void Update()
    {
        if (++frames != 2)
            return;
        InitErrorScreen screen = GetComponent<InitErrorScreen>();
        Camera view = GetComponent<Camera>();
        Console.WriteLine("library code " + ZEDI.GetInitErrorCode() + " occurred " + screen.ErrorOccurred + " clear " + view.clearFlags);
        foreach (int code in new int[] { -2, 7, -1 })
        {
            screen.SetErrorCode(code);
            Console.WriteLine("code " + code + " text " + screen.ErrorText);
        }
        screen.SetErrorOccurred(true);
        Console.WriteLine("occurred " + screen.ErrorOccurred + " clear " + view.clearFlags);
    }

    void OnApplicationQuit()
    {
        Console.WriteLine("quit after frame " + frames);
    }
}
