using ZorvoEngine;

// Keeps the player running, at a modest frame rate, past the moment the AR
// library sends the first diagnostic file of a run (ten seconds after it
// started), then quits.
public class UploadWindowKeeper : MonoBehaviour
{
    const float kRunSeconds = 16.0f;

    void Start()
    {
        Application.targetFrameRate = 10;
    }

    void Update()
    {
        if (Time.realtimeSinceStartup >= kRunSeconds)
            Application.Quit();
    }
}
