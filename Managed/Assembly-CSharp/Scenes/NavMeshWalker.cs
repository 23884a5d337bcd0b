using System.Collections;
using ZorvoEngine;

// Walks its character across the nav mesh to the scene's point, tells its
// walker scene when it has arrived, and on request turns, walks back and
// snaps to its start pose.
// Serialized fields, in order: the walk, arrive and turn clips, the point
// walked to.
public class NavMeshWalker : MonoBehaviour
{
    public const int Idle = 0;
    public const int WalkingOut = 1;
    public const int Arriving = 2;
    public const int Waiting = 3;
    public const int Turning = 4;
    public const int WalkingBack = 5;

    const float ArrivedDistance = 0.1f;

    public string WalkClip = "";
    public string ArriveClip = "";
    public string TurnClip = "";
    public Vector3 Destination = new Vector3(-2.42962f, -1.819668f, 2.249545f);

    NavMeshAgent agent;
    Collider body;
    Animation clips;
    WalkerScene partner;
    Vector3 startPosition;
    Quaternion startRotation;
    int walkState;

    public WalkerScene Partner
    {
        get { return partner; }
        set { partner = value; }
    }

    public int WalkState
    {
        get { return walkState; }
    }

    void Start()
    {
        clips = GetComponent<Animation>();
        clips.Play(WalkClip);
        clips[WalkClip].speed = 1.2f;
        clips.wrapMode = WrapMode.Once;
        agent = GetComponent<NavMeshAgent>();
        body = GetComponent<Collider>();
        SetMoving(false);
        walkState = Idle;
        startPosition = transform.position;
        startRotation = transform.rotation;
    }

    public void StartWalking()
    {
        SetMoving(true);
        agent.destination = Destination;
        walkState = WalkingOut;
    }

    public void TurnAndReturn()
    {
        Debug.Log("The walker turns back.");
        StartCoroutine(Turn());
    }

    IEnumerator Turn()
    {
        clips.CrossFade(TurnClip);
        yield return new WaitForSeconds(0.5f);
        walkState = Turning;
    }

    void Update()
    {
        float remaining = RemainingDistance();
        if (remaining > ArrivedDistance && !float.IsInfinity(remaining))
        {
            if (!clips.IsPlaying(WalkClip))
                clips.Play(WalkClip);
            return;
        }
        switch (walkState)
        {
        case WalkingOut:
            walkState = Arriving;
            SetMoving(false);
            clips.CrossFade(ArriveClip);
            break;
        case Arriving:
            if (!clips.IsPlaying(ArriveClip))
            {
                partner.OnWalkerArrived();
                walkState = Waiting;
            }
            break;
        case Turning:
            if (!clips.IsPlaying(TurnClip))
            {
                walkState = WalkingBack;
                SetMoving(true);
                agent.destination = new Vector3(-startPosition.x, startPosition.y, startPosition.z);
                clips.CrossFade(WalkClip);
            }
            break;
        case WalkingBack:
            SetMoving(false);
            walkState = Idle;
            clips.Stop();
            transform.position = startPosition;
            transform.rotation = startRotation;
            break;
        case Idle:
            clips.Stop();
            break;
        }
    }

    // A disabled agent has no path: that counts as arrived, as an infinite
    // distance does, without asking the agent, which would log an error.
    float RemainingDistance()
    {
        return agent.enabled ? agent.remainingDistance : float.PositiveInfinity;
    }

    void SetMoving(bool moving)
    {
        agent.enabled = moving;
        body.enabled = moving;
    }
}
