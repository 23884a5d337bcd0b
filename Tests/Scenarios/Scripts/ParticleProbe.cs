using System;
using ZorvoEngine;

// Watches the bundled "Fountain" system that plays on awake, and drives the
// stopped "Puppet" system through the script API frame by frame, printing
// what each step leaves.
public class ParticleProbe : MonoBehaviour
{
    int m_Frame;
    ParticleSystem m_Puppet;

    void Start()
    {
        m_Puppet = GameObject.Find("Puppet").GetComponent<ParticleSystem>();
        Console.WriteLine("ParticleProbe puppet " + m_Puppet.isPlaying + " " + m_Puppet.IsAlive() + " " + m_Puppet.particleCount);
    }

    void Update()
    {
        ++m_Frame;
        ParticleSystem fountain = GameObject.Find("Fountain").GetComponent<ParticleSystem>();
        if (m_Frame == 1)
        {
            m_Puppet.Emit(7);
        }
        else if (m_Frame == 2)
        {
            Console.WriteLine("ParticleProbe emitted " + m_Puppet.particleCount + " " + m_Puppet.isPlaying);
            ParticleSystem.Particle[] particles = new ParticleSystem.Particle[10];
            int copied = m_Puppet.GetParticles(particles);
            particles[0].lifetime = -1f;
            particles[3].lifetime = -1f;
            particles[1].position = new Vector3(1f, 2f, 3f);
            m_Puppet.SetParticles(particles, copied);
            ParticleSystem.Particle[] back = new ParticleSystem.Particle[2];
            int read = m_Puppet.GetParticles(back);
            ParticleSystem.Particle[] all = new ParticleSystem.Particle[m_Puppet.particleCount];
            m_Puppet.GetParticles(all);
            bool moved = false;
            foreach (ParticleSystem.Particle p in all)
                moved = moved || p.position == new Vector3(1f, 2f, 3f);
            Console.WriteLine("ParticleProbe records " + copied + " " + m_Puppet.particleCount + " " + read + " " +
                              (back[0].lifetime > 0f) + " " + moved + " " + m_Puppet.GetParticles(null));
            m_Puppet.SetParticles(particles, -1);
            Console.WriteLine("ParticleProbe whole array " + m_Puppet.particleCount);
        }
        else if (m_Frame == 3)
        {
            m_Puppet.Clear();
            m_Puppet.enableEmission = false;
            m_Puppet.emissionRate = 1000f;
            m_Puppet.Play();
            Console.WriteLine("ParticleProbe playing " + m_Puppet.isPlaying + " " + m_Puppet.enableEmission);
        }
        else if (m_Frame == 5)
        {
            Console.WriteLine("ParticleProbe muted " + m_Puppet.particleCount);
            m_Puppet.enableEmission = true;
        }
        else if (m_Frame == 7)
        {
            Console.WriteLine("ParticleProbe unmuted " + (m_Puppet.particleCount > 0));
            m_Puppet.Pause();
            Console.WriteLine("ParticleProbe paused " + m_Puppet.isPlaying + " " + m_Puppet.IsAlive());
            m_Puppet.Stop();
            m_Puppet.Clear();
            Console.WriteLine("ParticleProbe stopped " + m_Puppet.particleCount + " " + m_Puppet.IsAlive());
        }
        else if (m_Frame == 8)
        {
            // Values that are not numbers are refused; more than a system holds is cut to that.
            float size = m_Puppet.startSize;
            float speed = m_Puppet.playbackSpeed;
            float time = m_Puppet.time;
            m_Puppet.startSize = float.NaN;
            m_Puppet.playbackSpeed = float.PositiveInfinity;
            m_Puppet.Simulate(float.NaN);
            Console.WriteLine("ParticleProbe refused " + (m_Puppet.startSize == size) + " " + (m_Puppet.playbackSpeed == speed) +
                              " " + (m_Puppet.time == time));
            m_Puppet.Emit(10000000);
        }
        else if (m_Frame == 9)
        {
            Console.WriteLine("ParticleProbe flooded " + m_Puppet.particleCount);
        }
        if (m_Frame == 20)
            Console.WriteLine("ParticleProbe fountain " + fountain.particleCount + " " + fountain.emissionRate + " " +
                              Time.timeSinceLevelLoad + " " + fountain.isPlaying);
    }
}
