using ZorvoEngine;

// Moves the character through its CharacterController once a frame, with
// gravity, a bounded change of velocity while grounded, and jumps.
public class ControllerMotor : MotorBase
{
    const string JumpButton = "Jump";

    public float turnSpeed = 270f;
    public bool resetVelocity = true;
    public bool jumpRequested;
    public bool stopRequested;

    void Update()
    {
        if (Time.deltaTime == 0f || Time.timeScale == 0f)
            return;
        UpdateFacing();
        UpdateVelocity();
    }

    public void UpdateFacing()
    {
        TurnTowardWishes(turnSpeed);
    }

    public void RequestJump()
    {
        jumpRequested = true;
    }

    public void RequestStop()
    {
        stopRequested = true;
    }

    public void UpdateVelocity()
    {
        CharacterController controller = (CharacterController)GetComponent(typeof(CharacterController));
        Vector3 velocity = controller.velocity;
        if (stopRequested)
        {
            velocity = Vector3.zero;
            stopRequested = false;
        }
        if (resetVelocity)
        {
            velocity = Vector3.zero;
            resetVelocity = false;
        }
        Vector3 up = transform.up;
        if (grounded)
            velocity = LocomotionUtil.ProjectOntoPlane(velocity, up);

        Vector3 motion = velocity;
        jumping = false;
        if (grounded)
        {
            motion += LocomotionUtil.ClampLength(GetDesiredVelocity() - velocity, velocityChangeLimit);
            if ((jumpAllowed && Input.GetButton(JumpButton)) || jumpRequested)
            {
                motion += up * Mathf.Sqrt(jumpRise * 2f * gravityStrength);
                jumping = true;
                jumpRequested = false;
            }
        }

        // A steep climb or fall, as the tracker smooths it, damps the motion.
        MotionTracker tracker = (MotionTracker)GetComponent(typeof(MotionTracker));
        float climb = tracker.smoothedVelocity.y;
        if (Mathf.Abs(climb) > 1f)
            motion *= Mathf.Max(0f, Mathf.Abs(1f / climb));

        float dt = Time.deltaTime;
        motion += up * -gravityStrength * dt;
        // The take-off frame gets half the gravity.
        if (jumping)
            motion -= up * -gravityStrength * dt / 2f;

        grounded = (controller.Move(motion * dt) & CollisionFlags.Below) != 0;
    }
}
