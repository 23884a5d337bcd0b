using System;
using ZorvoEngine;

// After a few frames with the level's halos, moves the halo "Glow" up, turns
// the halo "Spark" off and the render settings' halo strength down to zero,
// which darkens the halo of the lamp.
public class HaloSwitcher : MonoBehaviour
{
    int m_Updates;

    void Start()
    {
        Console.WriteLine("HaloSwitcher halo strength " + RenderSettings.haloStrength);
    }

    void Update()
    {
        if (++m_Updates != 4)
            return;
        GameObject.Find("Glow").transform.position = new Vector3(-1.5f, 3.0f, 0.0f);
        Behaviour spark = GameObject.Find("Spark").GetComponent("Halo") as Behaviour;
        spark.enabled = false;
        RenderSettings.haloStrength = 0.0f;
        Console.WriteLine("HaloSwitcher switched spark enabled " + spark.enabled + " strength " +
                          RenderSettings.haloStrength);
    }
}
