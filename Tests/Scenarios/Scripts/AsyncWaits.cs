using System;
using System.Collections;
using ZorvoEngine;

// Coroutines waiting on the operations that finish outside the level
// loads: unloading unused assets and a user-authorization request, which a
// second coroutine answers a few frames later.
public class AsyncWaits : MonoBehaviour
{
    IEnumerator Start()
    {
        AsyncOperation unloading = Resources.UnloadUnusedAssets();
        yield return unloading;
        Console.WriteLine("UnloadUnusedAssets resumed: done " + unloading.isDone);

        StartCoroutine(Answer());
        AsyncOperation request = Application.RequestUserAuthorization(UserAuthorization.WebCam);
        yield return request;
        Console.WriteLine("RequestUserAuthorization resumed: done " + request.isDone + ", granted " +
                          Application.HasUserAuthorization(UserAuthorization.WebCam));
        Application.Quit();
    }

    IEnumerator Answer()
    {
        yield return null;
        yield return null;
        Console.WriteLine("answering the request");
        Application.ReplyToUserAuthorizationRequest(true);
    }
}
