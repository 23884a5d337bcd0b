using System;
using ZorvoEngine;

// Drives the stopped "Parent" system, whose "Child" has a system and whose
// "Plain" child has none but a system "Hidden" below it, through the
// playback operations with and without children, printing what each leaves.
public class ParticleFamily : MonoBehaviour
{
    ParticleSystem m_Parent, m_Child, m_Hidden;
    int m_Frame;

    static ParticleSystem Find(string name)
    {
        return GameObject.Find(name).GetComponent<ParticleSystem>();
    }

    void Print(string step)
    {
        Console.WriteLine("ParticleFamily " + step + " " + m_Parent.isPlaying + " " + m_Child.isPlaying + " " +
                          m_Hidden.isPlaying);
    }

    void PrintAlive(string step)
    {
        Console.WriteLine("ParticleFamily " + step + " " + m_Parent.IsAlive(false) + " " + m_Child.IsAlive(false) +
                          " " + m_Parent.IsAlive() + " " + m_Parent.IsAlive(true));
    }

    void Start()
    {
        m_Parent = Find("Parent");
        m_Child = Find("Child");
        m_Hidden = Find("Hidden");
        string names = "";
        foreach (ParticleSystem system in ParticleSystem.CollectParticleSystems(m_Parent))
            names += " " + system.name;
        Console.WriteLine("ParticleFamily collected" + names + " " + (ParticleSystem.CollectParticleSystems(null) == null));

        m_Parent.Play(false);
        Print("play alone");
        m_Parent.Play();
        Print("play");
        m_Parent.Pause(false);
        Print("pause alone");
        m_Parent.Pause(true);
        Print("pause");
        m_Parent.Play();
        m_Parent.Stop(false);
        m_Parent.Clear(false);
        Print("stop and clear alone");
        m_Parent.Stop();
        m_Parent.Clear();
        Print("stop and clear");
        PrintAlive("stopped");
        m_Parent.Simulate(1f, false);
        PrintAlive("simulated alone");
        m_Parent.Simulate(1f);
        PrintAlive("simulated");
        Print("simulated");
        m_Parent.Stop();
        m_Parent.Clear();
        m_Child.Emit(5);
    }

    void Update()
    {
        // The emitted particles arrive with the first particle update, after the first Update.
        if (++m_Frame != 2)
            return;
        PrintAlive("child emitted " + m_Child.particleCount);
        m_Parent.Clear(false);
        PrintAlive("cleared alone " + m_Child.particleCount);
        m_Parent.Clear();
        PrintAlive("cleared " + m_Child.particleCount);
    }
}
