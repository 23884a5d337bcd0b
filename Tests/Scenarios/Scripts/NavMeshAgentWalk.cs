using System;
using ZorvoEngine;

// Sends its agent around the wall of the walled square and prints what the
// agent says on the way: the path against the mesh's own plan, whether it ever
// stood inside the wall, where it stopped, and how it follows its transform.
public class NavMeshAgentWalk : MonoBehaviour
{
    static readonly Vector3 target = new Vector3(8, 0, 5);
    NavMeshAgent agent;
    int frame;
    int phase;
    int settledFrame;
    bool enteredWall;

    static string Format(Vector3 v)
    {
        return v.x.ToString("F3") + " " + v.y.ToString("F3") + " " + v.z.ToString("F3");
    }

    void Start()
    {
        // Every frame advances the same time, however fast the machine runs.
        Time.captureFramerate = 30;
        agent = GetComponent<NavMeshAgent>();
        Console.WriteLine("NavMeshAgentWalk placed " + agent.hasPath + " " + agent.pathStatus + " stopping " + agent.stoppingDistance.ToString("F2"));
        agent.speed = 2e15f;
        Console.WriteLine("NavMeshAgentWalk speed clamped " + (agent.speed == 1e15f));
        agent.speed = 3.5f;
        Console.WriteLine("NavMeshAgentWalk layer cost " + agent.GetLayerCost(3).ToString("F2") + " " + agent.GetLayerCost(32).ToString("F2"));
        agent.destination = target;
        Console.WriteLine("NavMeshAgentWalk requested pending " + agent.pathPending + " destination " + Format(agent.destination));
    }

    void Update()
    {
        ++frame;
        Vector3 p = transform.position;
        if (p.x > 4.01f && p.x < 5.99f && p.z < 7.99f)
            enteredWall = true;
        if (phase == 0 && !agent.pathPending && agent.hasPath)
        {
            phase = 1;
            ReportPath();
        }
        else if (phase == 1 && !agent.hasPath)
        {
            phase = 2;
            settledFrame = frame;
            Console.WriteLine("NavMeshAgentWalk arrived " + Format(transform.position));
            Console.WriteLine("NavMeshAgentWalk entered wall " + enteredWall + " in time " + (frame < 150));
        }
        else if (phase == 2 && frame == settledFrame + 15)
        {
            phase = 3;
            // The agent coasts to rest from the speed it had when it arrived.
            Console.WriteLine("NavMeshAgentWalk at rest " + Format(transform.position) + " velocity " + agent.velocity.magnitude.ToString("F3"));
            // Moving the transform moves the agent with it.
            transform.position = new Vector3(8, 0, 3);
            settledFrame = frame;
        }
        else if (phase == 3 && frame == settledFrame + 2)
        {
            phase = 4;
            Console.WriteLine("NavMeshAgentWalk moved " + Format(agent.nextPosition) + " " + Format(transform.position));
            agent.Stop(true);
            agent.destination = new Vector3(2, 0, 9);
            Console.WriteLine("NavMeshAgentWalk stopped updates " + agent.updatePosition + " " + agent.updateRotation);
            agent.Stop(true);
            settledFrame = frame;
        }
        else if (phase == 4 && frame == settledFrame + 20)
        {
            phase = 5;
            Console.WriteLine("NavMeshAgentWalk frozen " + Format(transform.position));
            agent.Resume();
            Console.WriteLine("NavMeshAgentWalk resumed " + agent.updatePosition + " " + agent.updateRotation);
            settledFrame = frame;
        }
        else if (phase == 5 && frame == settledFrame + 20)
        {
            phase = 6;
            Console.WriteLine("NavMeshAgentWalk walking again " + Format(transform.position));
            agent.ResetPath();
            Console.WriteLine("NavMeshAgentWalk reset " + agent.hasPath + " " + agent.remainingDistance.ToString("F3"));
        }
    }

    void ReportPath()
    {
        Vector3[] corners = agent.path.corners;
        Console.WriteLine("NavMeshAgentWalk path " + agent.pathStatus + " corners " + corners.Length + " distinct " + !ReferenceEquals(agent.path, agent.path));
        float length = 0;
        for (int i = 0; i < corners.Length; ++i)
        {
            Console.WriteLine("NavMeshAgentWalk agent corner " + i + " " + Format(corners[i]));
            if (i > 0)
                length += (corners[i] - corners[i - 1]).magnitude;
        }
        NavMeshPath planned = new NavMeshPath();
        Console.WriteLine("NavMeshAgentWalk planned " + NavMesh.CalculatePath(transform.position, target, -1, planned) + " corners " + planned.corners.Length);
        for (int i = 0; i < planned.corners.Length; ++i)
            Console.WriteLine("NavMeshAgentWalk mesh corner " + i + " " + Format(planned.corners[i]));
        NavMeshPath own = new NavMeshPath();
        Console.WriteLine("NavMeshAgentWalk own plan " + agent.CalculatePath(target, own) + " corners " + own.corners.Length);
        NavMeshHit hit;
        bool blocked = agent.SamplePathPosition(-1, 1, out hit);
        Console.WriteLine("NavMeshAgentWalk sample " + blocked + " " + hit.hit + " " + Format(hit.position) + " " + hit.distance.ToString("F3"));
        Console.WriteLine("NavMeshAgentWalk whole path sample " + agent.SamplePathPosition(-1, 100, out hit));
        Console.WriteLine("NavMeshAgentWalk remaining " + agent.remainingDistance.ToString("F3") + " length " + length.ToString("F3"));
    }
}
