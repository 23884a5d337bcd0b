using System;
using ZorvoEngine;

// On the legacy "Sparks" emitter and on the "Floor" it rains on: each prints
// the first particle collision it hears of and how many it heard. The one on
// the sparks also tries the particle shortcuts and reads back the particles.
public class ParticleCollisionProbe : MonoBehaviour
{
    int m_Frame;
    int m_Heard;

    void Start()
    {
        if (name != "Sparks")
            return;
        ParticleSystem fountain = GameObject.Find("Fountain").transform.particleSystem;
        Console.WriteLine("ParticleCollisionProbe shortcuts " + (particleEmitter != null) + " " +
                          (gameObject.particleEmitter == GetComponent<ParticleEmitter>()) + " " + (particleSystem == null) + " " +
                          (fountain != null && fountain.gameObject.name == "Fountain") + " " +
                          (GameObject.Find("Floor").particleEmitter == null));
    }

    void OnParticleCollision(GameObject other)
    {
        if (m_Heard++ == 0)
            Console.WriteLine("ParticleCollisionProbe " + name + " first hit with " + other.name);
    }

    void Update()
    {
        if (++m_Frame != 90)
            return;
        Console.WriteLine("ParticleCollisionProbe " + name + " heard " + (m_Heard > 0));
        if (name != "Sparks")
            return;
        int rising = 0, below = 0;
        foreach (Particle p in particleEmitter.particles)
        {
            if (p.velocity.y > 0f)
                ++rising;
            if (p.position.y < 0f)
                ++below;
        }
        Console.WriteLine("ParticleCollisionProbe bounced " + (rising > 0) + " below " + below);
    }
}
