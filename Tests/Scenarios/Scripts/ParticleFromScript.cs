using System;
using ZorvoEngine;

// Adds a particle system to a new game object at the origin and keeps one
// red unit quad at rest there (wherever the default shape put it), turned by
// 45 degrees through its record; prints
// the renderer the system brought and the start rotation (given in radians)
// as the record reports it.
public class ParticleFromScript : MonoBehaviour
{
    ParticleSystem m_System;
    int m_Frame;

    void Start()
    {
        GameObject added = new GameObject("Added");
        m_System = added.AddComponent<ParticleSystem>();
        ParticleSystemRenderer renderer = added.GetComponent<ParticleSystemRenderer>();
        Material material = renderer != null ? renderer.sharedMaterial : null;
        Console.WriteLine("ParticleFromScript renderer " + (renderer != null) + " " +
                          (material != null ? material.name : "none"));
        m_System.emissionRate = 0;
        m_System.startSpeed = 0;
        m_System.startSize = 1;
        m_System.startLifetime = 100;
        m_System.startColor = Color.red;
        m_System.startRotation = 1.5707964f;
        m_System.Emit(1);
    }

    void Update()
    {
        if (++m_Frame != 3)
            return;
        ParticleSystem.Particle[] particles = new ParticleSystem.Particle[1];
        int count = m_System.GetParticles(particles);
        Console.WriteLine("ParticleFromScript start rotation " + count + " " + Mathf.Round(particles[0].rotation));
        particles[0].position = Vector3.zero;
        particles[0].rotation = 45;
        particles[0].angularVelocity = 0;
        m_System.SetParticles(particles, 1);
    }
}
