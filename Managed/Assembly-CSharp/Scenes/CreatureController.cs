using System.Collections;
using ZorvoEngine;

// Moves the creature of a creature scene: a scripted straight move to its
// resting point, then tours through fixed waypoints, an excursion and a
// return path steered through the locomotion motor.
// Serialized fields, in the order below.
public class CreatureController : MonoBehaviour
{
    public const int MotorDriven = 0;
    public const int Scripted = 1;

    public const int MoveIdle = 0;
    public const int Moving = 1;
    public const int Arrived = 2;
    public const int Done = 3;
    public const int Returning = 6;

    const float ScriptedStep = 0.3f;
    const float ScriptedArrival = 0.65f;
    const float MotorArrival = 1.8f;
    // The most the motor-driven move shifts the position itself in a frame.
    const float Nudge = 0.0005f;
    // The size of the waypoint pattern.
    const float TourScale = 10.0f;

    public CreatureScene Scene;
    public AudioClip FinalSound;
    public AudioClip MoveSound;
    public AudioClip JumpSound;
    public Vector3 RestingPoint;
    public float Height;
    public string MoveClip = "";
    public string JumpClip = "";
    public string FinalClip = "";
    public string RestClip = "";

    ControllerMotor motor;
    AudioSource audioSource;
    Animation clips;
    Vector3 target;
    int mode = Scripted;
    int tourStep;
    int excursionStep;
    int returnStep;
    int moveState;
    Vector3 savedPosition;
    Quaternion savedRotation;
    Vector3 startPosition;
    Quaternion startRotation;
    bool clipsAllowed = true;
    bool excursionRunning;

    public Vector3 Target
    {
        get { return target; }
    }

    public int Mode
    {
        get { return mode; }
    }

    public int MoveState
    {
        get { return moveState; }
    }

    public int TourStep
    {
        get { return tourStep; }
    }

    void Start()
    {
        audioSource = GetComponent<AudioSource>();
        clips = GetComponent<Animation>();
        motor = GetComponent<ControllerMotor>();
        if (motor == null)
            Debug.Log("The creature has no motor to steer.");
        clipsAllowed = true;
        excursionRunning = false;
        startPosition = transform.position;
        startRotation = transform.rotation;
        target = startPosition;
        mode = Scripted;
        moveState = MoveIdle;
        tourStep = excursionStep = returnStep = 0;
    }

    public void ResetCreature()
    {
        audioSource.Stop();
        excursionRunning = false;
        clipsAllowed = true;
        clips.CrossFade(RestClip);
        clips.wrapMode = WrapMode.Loop;
        target = startPosition;
        mode = Scripted;
        moveState = MoveIdle;
        tourStep = excursionStep = returnStep = 0;
        SetWishes(Vector3.zero, Vector3.zero);
        transform.position = startPosition;
        transform.rotation = startRotation;
        if (motor != null)
            motor.RequestStop();
    }

    public void StartScriptedMove()
    {
        mode = Scripted;
        target = AtHeight(RestingPoint.x, RestingPoint.z);
        moveState = Moving;
    }

    void Update()
    {
        if (mode == Scripted && moveState == Moving)
            MoveStraight();
        else if (mode == Scripted && moveState == Arrived)
            SettleAfterMove();
        else if (mode == MotorDriven)
            SteerMotor();
    }

    // The frame whose distance before the step is short enough snaps.
    void MoveStraight()
    {
        Vector3 toTarget = target - transform.position;
        if (!clips.IsPlaying(MoveClip))
            StartMoving();
        transform.position += toTarget.normalized * ScriptedStep;
        if (toTarget.magnitude <= ScriptedArrival)
        {
            moveState = Arrived;
            transform.position = target;
        }
    }

    void SettleAfterMove()
    {
        if (!clips.IsPlaying(RestClip))
            clips.CrossFade(RestClip);
        audioSource.Stop();
        clips.wrapMode = WrapMode.Loop;
        savedPosition = transform.position;
        savedRotation = transform.rotation;
        Scene.StartArrival();
        moveState = Done;
        tourStep = 1;
    }

    void SteerMotor()
    {
        if (motor == null)
            return;
        if (motor.jumping)
        {
            if (!clips.IsPlaying(JumpClip))
            {
                if (clipsAllowed)
                    clips.CrossFade(JumpClip);
                clips.wrapMode = WrapMode.Once;
                SceneAudio.PlayOnce(audioSource, JumpSound);
            }
        }
        else if (motor.grounded && !clips.IsPlaying(MoveClip))
            StartMoving();
        Vector3 toTarget = target - transform.position;
        SetWishes(new Vector3(0f, 0f, 1f), toTarget.normalized);
        transform.position = Vector3.MoveTowards(transform.position, target, Nudge);
        if (toTarget.magnitude < MotorArrival)
        {
            if (moveState == Moving)
                NextExcursionStep();
            else if (moveState == Returning)
                NextReturnStep();
            else
                NextWaypoint();
        }
    }

    void StartMoving()
    {
        if (clipsAllowed)
            clips.CrossFade(MoveClip);
        clips.wrapMode = WrapMode.Loop;
        SceneAudio.PlayLooping(audioSource, MoveSound);
    }

    public void NextWaypoint()
    {
        float s = TourScale;
        switch (tourStep)
        {
        case 1:
            target = AtHeight(-0.8f * s, -s);
            tourStep = 2;
            break;
        case 2:
            target = AtHeight(-0.4f * s, 0.4f * s);
            tourStep = 3;
            break;
        case 3:
            target = AtHeight(s, 0.4f * s);
            tourStep = 4;
            break;
        case 4:
            target = AtHeight(1.3f * s, -1.3f * s);
            tourStep = 5;
            break;
        case 5:
            target = AtHeight(-0.4f * s, 0.4f * s);
            StartCoroutine(JumpSoon());
            tourStep = 6;
            break;
        case 6:
            target = AtHeight(s, 0.4f * s);
            tourStep = 7;
            break;
        case 7:
            target = AtHeight(s, -s);
            tourStep = 8;
            break;
        case 8:
            StartCoroutine(FinalPose());
            tourStep = 9;
            break;
        case 9:
            transform.position = target;
            break;
        }
        mode = MotorDriven;
    }

    IEnumerator JumpSoon()
    {
        yield return new WaitForSeconds(0.6f);
        if (motor != null)
            motor.RequestJump();
    }

    IEnumerator FinalPose()
    {
        clipsAllowed = false;
        excursionRunning = false;
        mode = Scripted;
        SceneAudio.PlayOnce(audioSource, FinalSound);
        clips.CrossFade(FinalClip);
        Scene.CrossFadeFinalClip();
        yield return new WaitForSeconds(3.0f);
        if (excursionRunning)
            yield break;
        clipsAllowed = true;
        clips.PlayQueued(RestClip);
        Scene.QueueTourClip();
        tourStep = 1;
        mode = MotorDriven;
    }

    public void NextExcursionStep()
    {
        switch (excursionStep)
        {
        case 0:
            excursionRunning = true;
            target = AtHeight(TourScale, 0f);
            clips.CrossFade(MoveClip);
            clips.wrapMode = WrapMode.Loop;
            moveState = Moving;
            excursionStep = 1;
            break;
        case 1:
            transform.position = target;
            target = AtHeight(RestingPoint.x, RestingPoint.z);
            if (motor != null)
                motor.SetSecondDirectionClamped(RestingPoint - target);
            excursionStep = 2;
            break;
        case 2:
            SetWishes(Vector3.zero, Vector3.zero);
            transform.position = savedPosition;
            transform.rotation = savedRotation;
            if (motor != null)
                motor.RequestStop();
            moveState = Done;
            mode = Scripted;
            clips.CrossFade(RestClip);
            audioSource.Stop();
            clips.wrapMode = WrapMode.Loop;
            Scene.StartReturn();
            excursionStep = 3;
            break;
        }
    }

    public void NextReturnStep()
    {
        switch (returnStep)
        {
        case 0:
            if (!clips.IsPlaying(MoveClip))
                clips.CrossFade(MoveClip);
            mode = MotorDriven;
            target = AtHeight(-7.0f, 7.0f);
            moveState = Returning;
            returnStep = 2;
            break;
        case 2:
            target = startPosition;
            returnStep = 3;
            break;
        case 3:
            ResetCreature();
            break;
        }
    }

    Vector3 AtHeight(float x, float z)
    {
        return new Vector3(x, Height, z);
    }

    void SetWishes(Vector3 first, Vector3 second)
    {
        if (motor == null)
            return;
        motor.SetFirstDirectionClamped(first);
        motor.SetSecondDirectionClamped(second);
    }
}
