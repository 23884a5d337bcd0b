using System;
using ZorvoEngine;

// A mud strip (layer 3) across the way with a dry bridge at its far end: paths
// cross the mud while it is cheap and go round by the bridge when it is dear
// or left out of the mask, for the mesh's queries and for the agent.
public class NavMeshAreaCosts : MonoBehaviour
{
    static readonly Vector3 target = new Vector3(8, 0, 5);
    NavMeshAgent agent;
    int frame;

    static string Describe(NavMeshPath path)
    {
        string text = path.status + " corners " + path.corners.Length;
        foreach (Vector3 corner in path.corners)
            text += " " + corner.x.ToString("F3") + " " + corner.z.ToString("F3");
        return text;
    }

    void Start()
    {
        Time.captureFramerate = 30;
        Vector3 from = new Vector3(2, 0, 5);
        NavMeshPath path = new NavMeshPath();
        NavMesh.CalculatePath(from, target, -1, path);
        Console.WriteLine("NavMeshAreaCosts dear " + Describe(path));
        NavMesh.SetLayerCost(3, 1);
        NavMesh.CalculatePath(from, target, -1, path);
        Console.WriteLine("NavMeshAreaCosts cheap " + Describe(path));
        NavMesh.CalculatePath(from, target, ~(1 << 3), path);
        Console.WriteLine("NavMeshAreaCosts barred " + Describe(path));

        agent = GetComponent<NavMeshAgent>();
        Console.WriteLine("NavMeshAreaCosts agent cost " + agent.GetLayerCost(3).ToString("F2"));
        agent.SetDestination(target);
    }

    void Update()
    {
        ++frame;
        if (frame == 3)
        {
            Console.WriteLine("NavMeshAreaCosts agent open " + Describe(agent.path));
            agent.walkableMask = ~(1 << 3);
            NavMeshPath own = new NavMeshPath();
            agent.CalculatePath(target, own);
            Console.WriteLine("NavMeshAreaCosts agent plans " + Describe(own));
            // Its last leg straight over the mud stays valid until it reaches the mud; a destination
            // in the same polygon only moves the target, so plan afresh.
            agent.ResetPath();
            agent.SetDestination(target);
        }
        else if (frame == 6)
        {
            Console.WriteLine("NavMeshAreaCosts agent barred " + agent.pathPending + " " + Describe(agent.path));
        }
    }
}
