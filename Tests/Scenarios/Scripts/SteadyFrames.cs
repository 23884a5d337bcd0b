using ZorvoEngine;

// Makes every frame after the first stand for a thirtieth of a second,
// whatever the wall clock, so that a headless mix holds 1,600 sample frames
// at 48 kHz for each of them.
public class SteadyFrames : MonoBehaviour
{
    void Start()
    {
        Time.captureFramerate = 30;
    }
}
