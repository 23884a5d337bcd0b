using System;
using System.Globalization;
using ZorvoEngine;

// Reads the particles of the bundled legacy "Ember" emitter after a number of
// frames and prints each one's life, size and colour; on the way it tries the
// settings' limits and the colour table's length check.
public class ParticleEmitterProbe : MonoBehaviour
{
    int m_Frame;

    // Exact, for the particles the test checks.
    static string F(float value)
    {
        return value.ToString("R", CultureInfo.InvariantCulture);
    }

    // Rounded, for values that carry conversions.
    static string G(float value)
    {
        return value.ToString("0.###", CultureInfo.InvariantCulture);
    }

    void Start()
    {
        ParticleEmitter spare = GameObject.Find("Spare").GetComponent<ParticleEmitter>();
        spare.minSize = -2f;
        spare.emitterVelocityScale = -2f;
        Console.WriteLine("ParticleEmitterProbe limits " + G(spare.minSize) + " " + G(spare.emitterVelocityScale));
        spare.Emit(new Vector3(1f, 2f, 3f), Vector3.zero, 0.5f, 4f, new Color(0f, 0.5f, 1f, 1f), 90f, 45f);
        Particle emitted = spare.particles[0];
        Console.WriteLine("ParticleEmitterProbe emitted " + spare.particleCount + " " + G(emitted.rotation) + " " +
                          G(emitted.color.g * 255f) + " " + G(emitted.position.z));
        // Values that are not numbers are refused: the size and the particle's life stay.
        spare.maxSize = float.NaN;
        spare.Simulate(float.NaN);
        Console.WriteLine("ParticleEmitterProbe not numbers " + G(spare.maxSize) + " " + G(spare.particles[0].energy));
        spare.ClearParticles();
        ParticleAnimator animator = GameObject.Find("Ember").GetComponent<ParticleAnimator>();
        try
        {
            animator.colorAnimation = new Color[4];
            Console.WriteLine("ParticleEmitterProbe four colours accepted");
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("ParticleEmitterProbe four colours refused:" + e.Message + " " + animator.colorAnimation.Length);
        }
    }

    void Update()
    {
        if (++m_Frame != 20)
            return;
        ParticleEmitter ember = GameObject.Find("Ember").GetComponent<ParticleEmitter>();
        Particle[] particles = ember.particles;
        Console.WriteLine("ParticleEmitterProbe count " + particles.Length + " " + GameObject.Find("Spare").GetComponent<ParticleEmitter>().particleCount);
        foreach (Particle p in particles)
            Console.WriteLine("ParticleEmitterProbe particle " + F(p.energy) + " " + F(p.startEnergy) + " " + F(p.size) + " " +
                              F(p.color.r) + " " + F(p.color.g) + " " + F(p.color.b));
    }
}
