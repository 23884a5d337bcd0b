using System;
using ZorvoEngine;

// In the demo level: prints, frame by frame until the second burst, how many
// particles the looping fountain, the burst and the burst's embers (made only
// by its particles' deaths) have.
public class DemoEffectsProbe : MonoBehaviour
{
    int m_Frame;

    void Update()
    {
        if (++m_Frame > 60)
            return;
        Console.WriteLine("DemoEffectsProbe " + m_Frame + " " + Count("Fountain") + " " + Count("Burst") + " " + Count("Burst Embers"));
    }

    static int Count(string name)
    {
        return GameObject.Find(name).transform.particleSystem.particleCount;
    }
}
