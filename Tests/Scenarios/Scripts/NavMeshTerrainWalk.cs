using System;
using ZorvoEngine;

// Sends its agent up the terrain ramp that lies over the flat navigation
// mesh and prints how high it stands on the way and where it comes to rest.
public class NavMeshTerrainWalk : MonoBehaviour
{
    NavMeshAgent agent;
    int frame;

    static string Format(Vector3 v)
    {
        return v.x.ToString("F3") + " " + v.y.ToString("F3") + " " + v.z.ToString("F3");
    }

    void Start()
    {
        Time.captureFramerate = 30;
        agent = GetComponent<NavMeshAgent>();
        agent.destination = new Vector3(8, 0, 5);
    }

    void Update()
    {
        frame++;
        if (frame == 30)
            Console.WriteLine("NavMeshTerrainWalk walking " + Format(transform.position));
        if (frame == 150)
            Console.WriteLine("NavMeshTerrainWalk at rest " + Format(transform.position));
    }
}
