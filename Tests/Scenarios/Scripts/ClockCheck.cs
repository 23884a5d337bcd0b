using System;
using System.Collections;
using ZorvoEngine;

// At a target of 10 frames per second, waits one second of game time and
// reports the wall-clock time and the frames it took.
public class ClockCheck : MonoBehaviour
{
    IEnumerator Start()
    {
        Application.targetFrameRate = 10;
        yield return null;
        yield return null;
        float real = Time.realtimeSinceStartup;
        float game = Time.time;
        int frame = Time.frameCount;
        yield return new WaitForSeconds(1.0f);
        Console.WriteLine("waited " + (Time.time - game).ToString("R") + " s of game time, " +
                          (Time.realtimeSinceStartup - real).ToString("R") + " s of real time, " +
                          (Time.frameCount - frame) + " frames");
        Application.Quit();
    }
}
