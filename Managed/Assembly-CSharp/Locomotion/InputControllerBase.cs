using ZorvoEngine;

// What the five input controllers share: the motor they write to, found once
// at start-up, the input names they read, and the turns of stick and look
// input into directions.
public class InputControllerBase : MonoBehaviour
{
    protected const string SidewaysAxis = "Horizontal";
    protected const string ForwardAxis = "Vertical";
    protected const string LookHorizontalAxis = "Mouse X";
    protected const string LookVerticalAxis = "Mouse Y";
    protected const string StickHorizontalAxis = "Stick X";
    protected const string StickVerticalAxis = "Stick Y";
    protected const string FirstWalkKey = "left shift";
    protected const string SecondWalkKey = "right shift";
    protected const string WalkButton = "Walk";
    const string NoMotorMessage = "No motor found on the character for its input controller";

    public MotorBase motor;

    void Start()
    {
        motor = GetComponent(typeof(MotorBase)) as MotorBase;
        if (motor == null)
            Debug.Log(NoMotorMessage);
        OnStart();
    }

    protected virtual void OnStart()
    {
    }

    // A vector in the main camera's screen plane laid onto the character's ground plane.
    protected Vector3 FromScreenPlane(Vector3 v)
    {
        Transform view = Camera.main.transform;
        return Quaternion.FromToRotation(-view.forward, transform.up) * (view.rotation * v);
    }

    // Scales the wish by walkFactor while walking; a factor of 1 asks for no input at all.
    protected static Vector3 WithWalk(Vector3 v, float walkFactor, bool walkByDefault)
    {
        if (walkFactor == 1f)
            return v;
        bool held = Input.GetKey(FirstWalkKey) || Input.GetKey(SecondWalkKey) || Input.GetButton(WalkButton);
        return held != walkByDefault ? v * walkFactor : v;
    }

    protected static Vector3 ShortenToUnit(Vector3 v)
    {
        return LocomotionUtil.ClampLength(v, 1f);
    }
}
