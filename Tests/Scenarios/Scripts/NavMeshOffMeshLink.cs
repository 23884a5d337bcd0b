using System;
using ZorvoEngine;

// Sends its agent from one square to the other over the jump that joins them,
// and prints what the agent and the link say on the way. With automatic
// traversal off it switches the link off under the walking agent, then on,
// waits on the link and finishes the crossing itself.
public class NavMeshOffMeshLink : MonoBehaviour
{
    static readonly Vector3 target = new Vector3(9, 0, 2);
    NavMeshAgent agent;
    OffMeshLink link;
    int frame;
    int phase;
    int phaseFrame;
    bool everOnLink;

    static string Format(Vector3 v)
    {
        return v.x.ToString("F3") + " " + v.y.ToString("F3") + " " + v.z.ToString("F3");
    }

    void Start()
    {
        Time.captureFramerate = 30;
        agent = GetComponent<NavMeshAgent>();
        link = (OffMeshLink)FindObjectOfType(typeof(OffMeshLink));
        Console.WriteLine("NavMeshOffMeshLink link " + (link != null) + " activated " + link.activated + " cost " + link.costOverride.ToString("F2") + " occupied " + link.occupied);
        link.costOverride = 1.5f;
        Console.WriteLine("NavMeshOffMeshLink cost set " + link.costOverride.ToString("F2"));
        OffMeshLinkData none = agent.currentOffMeshLinkData;
        Console.WriteLine("NavMeshOffMeshLink off link " + agent.isOnOffMeshLink + " " + none.valid + " " + none.activated + " " + (int)none.linkType + " " + (none.offMeshLink == null));
        agent.destination = target;
    }

    void Update()
    {
        ++frame;
        if (agent.isOnOffMeshLink)
            everOnLink = true;
        // Switched off once the path over it is planned.
        if (phase == 0 && !agent.autoTraverseOffMeshLink && frame == 2)
            link.activated = false;
        if (phase == 0 && !agent.autoTraverseOffMeshLink && frame == 60)
        {
            // The link is off: the agent waits at its start, not on it.
            phase = 1;
            Console.WriteLine("NavMeshOffMeshLink held " + agent.isOnOffMeshLink + " " + Format(transform.position));
            link.activated = true;
        }
        else if ((phase == 0 || phase == 1) && agent.isOnOffMeshLink)
        {
            phase = 2;
            phaseFrame = frame;
            OffMeshLinkData data = agent.currentOffMeshLinkData;
            Console.WriteLine("NavMeshOffMeshLink on link " + data.valid + " " + data.activated + " " + data.linkType + " " + Format(data.startPosition) + " " + Format(data.endPosition));
            Console.WriteLine("NavMeshOffMeshLink link component " + (data.offMeshLink == link) + " occupied " + link.occupied);
        }
        else if (phase == 2 && !agent.autoTraverseOffMeshLink && frame == phaseFrame + 30)
        {
            phase = 3;
            Console.WriteLine("NavMeshOffMeshLink waiting on link " + agent.isOnOffMeshLink + " " + Format(transform.position));
            agent.CompleteOffMeshLink();
            Console.WriteLine("NavMeshOffMeshLink completed " + agent.isOnOffMeshLink + " occupied " + link.occupied);
        }
        else if (phase >= 2 && phase < 4 && !agent.isOnOffMeshLink && (transform.position - target).magnitude < 0.1f)
        {
            phase = 4;
            Console.WriteLine("NavMeshOffMeshLink arrived " + everOnLink + " " + Format(transform.position));
            Console.WriteLine("NavMeshOffMeshLink after arrival occupied " + link.occupied);
        }
    }
}
