using System;
using ZorvoEngine;

// Sends the level's two agents at each other along one line and prints how
// close they ever came and where they stopped.
public class NavMeshAgentsCross : MonoBehaviour
{
    NavMeshAgent left;
    NavMeshAgent right;
    float closest = float.MaxValue;
    int frame;
    bool reported;

    static string Format(Vector3 v)
    {
        return v.x.ToString("F3") + " " + v.y.ToString("F3") + " " + v.z.ToString("F3");
    }

    void Start()
    {
        // Every frame advances the same time, however fast the machine runs.
        Time.captureFramerate = 30;
        ZorvoEngine.Object[] agents = FindObjectsOfType(typeof(NavMeshAgent));
        Console.WriteLine("NavMeshAgentsCross agents " + agents.Length);
        if (agents.Length != 2)
            return;
        left = (NavMeshAgent)agents[0];
        right = (NavMeshAgent)agents[1];
        if (left.transform.position.x > right.transform.position.x)
        {
            NavMeshAgent swap = left;
            left = right;
            right = swap;
        }
        Console.WriteLine("NavMeshAgentsCross radii " + left.radius.ToString("F3") + " " + right.radius.ToString("F3"));
        left.destination = new Vector3(9, 0, 5);
        right.destination = new Vector3(1, 0, 5);
    }

    void Update()
    {
        if (left == null || reported)
            return;
        ++frame;
        Vector3 a = left.transform.position;
        Vector3 b = right.transform.position;
        float distance = new Vector2(a.x - b.x, a.z - b.z).magnitude;
        if (distance < closest)
            closest = distance;
        bool arrived = frame > 5 && !left.pathPending && !right.pathPending && !left.hasPath && !right.hasPath;
        if (arrived || frame == 600)
        {
            reported = true;
            Console.WriteLine("NavMeshAgentsCross closest " + closest.ToString("F3"));
            Console.WriteLine("NavMeshAgentsCross arrived " + arrived);
            Console.WriteLine("NavMeshAgentsCross ends " + Format(a) + " " + Format(b));
        }
    }
}
