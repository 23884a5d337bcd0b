using System;
using System.Globalization;
using ZorvoEngine;

// Each frame for two seconds: the time and the particle counts of the
// bursting "Popper" and the prewarmed "Warm"; and, for the "Bouncer" that
// rains onto a collision plane at y = 0, the lowest particle and whether any
// is on its way up; and the "Splash" its particles make as they hit the plane.
public class ParticleModulesProbe : MonoBehaviour
{
    static string G(float value)
    {
        return value.ToString("0.###", CultureInfo.InvariantCulture);
    }

    static ParticleSystem Find(string name)
    {
        return GameObject.Find(name).transform.particleSystem;
    }

    void Update()
    {
        if (Time.time > 2f)
            return;
        ParticleSystem.Particle[] particles = new ParticleSystem.Particle[1000];
        int count = Find("Bouncer").GetParticles(particles);
        float lowest = 1000f;
        bool rising = false;
        for (int i = 0; i < count; ++i)
        {
            lowest = Math.Min(lowest, particles[i].position.y);
            rising = rising || particles[i].velocity.y > 0f;
        }
        Console.WriteLine("ParticleModulesProbe " + G(Time.time) + " " + Find("Popper").particleCount + " " +
                          Find("Warm").particleCount + " " + count + " " + G(lowest) + " " + rising + " " +
                          Find("Splash").particleCount);
    }
}
