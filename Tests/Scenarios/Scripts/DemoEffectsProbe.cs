using System;
using System.Globalization;
using ZorvoEngine;

// In the demo level: prints, frame by frame for four seconds, the time and
// how many particles the looping fountain, the burst and the burst's embers
// (made only by its particles' deaths) have.
public class DemoEffectsProbe : MonoBehaviour
{
    void Update()
    {
        if (Time.time > 4f)
            return;
        Console.WriteLine("DemoEffectsProbe " + Time.time.ToString("0.###", CultureInfo.InvariantCulture) + " " +
                          Count("Fountain") + " " + Count("Burst") + " " + Count("Burst Embers"));
    }

    static int Count(string name)
    {
        return GameObject.Find(name).transform.particleSystem.particleCount;
    }
}
