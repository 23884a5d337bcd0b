using System;
using ZorvoEngine;

// Reports, on the clock of the pass that destroys it (the fixed step's or
// the frame's), how long after scheduling its destruction came.
public class DestroyWitness : MonoBehaviour
{
    public static float scheduledAt;

    void OnDestroy()
    {
        Console.WriteLine("witness destroyed after " + (Time.time - scheduledAt).ToString("R") + " s, frame " +
                          Time.deltaTime.ToString("R") + " s");
    }
}
