using System;
using System.Collections;
using ZorvoEngine;

// Asks for the camera and waits on the request from a coroutine; a second
// coroutine looks at the open request a few frames later and refuses it.
public class AuthorizationRequester : MonoBehaviour
{
    AsyncOperation m_Request;

    IEnumerator Start()
    {
        StartCoroutine(Refuse());
        m_Request = Application.RequestUserAuthorization(UserAuthorization.WebCam);
        Console.WriteLine("authorization requested");
        yield return m_Request;
        Console.WriteLine("authorization answered: done " + m_Request.isDone + ", camera " +
                          Application.HasUserAuthorization(UserAuthorization.WebCam) + ", microphone " +
                          Application.HasUserAuthorization(UserAuthorization.Microphone) + ", dialogs " +
                          FindObjectsOfType(typeof(UserAuthorizationDialog)).Length);
        Application.Quit();
    }

    IEnumerator Refuse()
    {
        for (int frame = 0; frame < 3; ++frame)
            yield return null;
        if (m_Request.isDone)
            yield break;
        Console.WriteLine("still open: dialogs " + FindObjectsOfType(typeof(UserAuthorizationDialog)).Length);
        Application.ReplyToUserAuthorizationRequest(false);
    }
}
