using System;
using System.Collections;
using System.Globalization;
using ZorvoEngine;

// Loads level 1 twice, surviving both loads, and prints where the level's
// "Spray" emitter places its first particles each time; between the loads it
// draws more, so only a fresh seed gives the same places again. Told of each
// load, it prints how many particles the level's one-shot "Burst" emitter and
// its "Pop" particle system, bursting at time 0, have.
public class LevelParticleProbe : MonoBehaviour
{
    IEnumerator Start()
    {
        DontDestroyOnLoad(gameObject);
        for (int load = 1; load <= 2; ++load)
        {
            Application.LoadLevel(1);
            yield return null;
            yield return null;
            ParticleEmitter spray = GameObject.Find("Spray").GetComponent<ParticleEmitter>();
            spray.Emit(3);
            string line = "load " + load + " particles " + spray.particleCount + ":";
            foreach (Particle p in spray.particles)
                line += " (" + F(p.position.x) + " " + F(p.position.y) + " " + F(p.position.z) + ")";
            Console.WriteLine(line);
            spray.Emit(5);
        }
        Application.Quit();
    }

    void OnLevelWasLoaded(int level)
    {
        Console.WriteLine("level " + level + " loaded, burst particles " +
                          GameObject.Find("Burst").GetComponent<ParticleEmitter>().particleCount + ", pop particles " +
                          GameObject.Find("Pop").GetComponent<ParticleSystem>().particleCount);
    }

    static string F(float value)
    {
        return value.ToString("R", CultureInfo.InvariantCulture);
    }
}
