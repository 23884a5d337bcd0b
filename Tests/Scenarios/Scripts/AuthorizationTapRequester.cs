using System;
using System.Collections;
using ZorvoEngine;

// Asks for the camera twice, a second apart, and reports each answer with
// how often its own GUI was drawn until then, which must not happen while
// the dialog is up.
public class AuthorizationTapRequester : MonoBehaviour
{
    int m_Repaints;

    IEnumerator Start()
    {
        for (int round = 1; round <= 2; ++round)
        {
            AsyncOperation request = Application.RequestUserAuthorization(UserAuthorization.WebCam);
            Console.WriteLine("request " + round + " at frame " + Time.frameCount + " done at once " + request.isDone);
            int repaintsBefore = m_Repaints;
            yield return request;
            Console.WriteLine("answer " + round + " at frame " + Time.frameCount + ": camera " +
                              Application.HasUserAuthorization(UserAuthorization.WebCam) +
                              ", scene repaints while asking " + (m_Repaints - repaintsBefore));
            // The answered dialog goes once the frame is over.
            yield return null;
            Console.WriteLine("after answer " + round + ": dialogs " + FindObjectsOfType(typeof(UserAuthorizationDialog)).Length);
            for (float end = Time.time + 1f; Time.time < end;)
                yield return null;
        }
        Application.Quit();
    }

    void OnGUI()
    {
        if (Event.current.type == EventType.Repaint)
            ++m_Repaints;
    }
}
