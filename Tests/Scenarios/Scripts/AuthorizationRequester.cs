using System;
using System.Collections;
using ZorvoEngine;

// Asks for the camera, waits on the request from a coroutine and prints whether it was granted.
public class AuthorizationRequester : MonoBehaviour
{
    IEnumerator Start()
    {
        AsyncOperation request = Application.RequestUserAuthorization(UserAuthorization.WebCam);
        Console.WriteLine("authorization requested");
        yield return request;
        Console.WriteLine("authorization answered: done " + request.isDone + ", camera " +
                          Application.HasUserAuthorization(UserAuthorization.WebCam) + ", microphone " +
                          Application.HasUserAuthorization(UserAuthorization.Microphone));
        Application.Quit();
    }
}
