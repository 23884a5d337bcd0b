using ZorvoEngine;

// What every character motor shares: the speed limits, the movement and
// facing wishes other scripts write, the grounded and jumping flags, and the
// velocity the wishes ask for. It moves nothing by itself.
public class MotorBase : MonoBehaviour
{
    public float forwardSpeedLimit = 1.5f;
    public float backwardSpeedLimit = 1.5f;
    public float sidewaysSpeedLimit = 1.5f;
    public float velocityChangeLimit = 0.2f;
    public float gravityStrength = 10f;
    public bool jumpAllowed = true;
    public float jumpRise = 1f;
    public Vector3 modelForward = new Vector3(0f, 0f, 1f);
    public Quaternion alignmentCorrection = Quaternion.identity;

    bool isGrounded;
    bool isJumping;
    Vector3 firstDirection = Vector3.zero;
    Vector3 secondDirection = Vector3.zero;

    public bool grounded
    {
        get { return isGrounded; }
        set { isGrounded = value; }
    }

    public bool jumping
    {
        get { return isJumping; }
        set { isJumping = value; }
    }

    // Awake, so that a derived motor's Start is free for its own set-up.
    void Awake()
    {
        alignmentCorrection = Quaternion.Inverse(Quaternion.LookRotation(modelForward, new Vector3(0f, 1f, 0f)));
    }

    public Vector3 GetFirstDirection()
    {
        return firstDirection;
    }

    public void SetFirstDirectionClamped(Vector3 direction)
    {
        firstDirection = ClampToUnit(direction);
    }

    public Vector3 GetSecondDirection()
    {
        return secondDirection;
    }

    public void SetSecondDirectionClamped(Vector3 direction)
    {
        secondDirection = ClampToUnit(direction);
    }

    static Vector3 ClampToUnit(Vector3 direction)
    {
        return direction.magnitude > 1f ? direction.normalized : direction;
    }

    // Turns the character toward the facing wish, blended with the movement
    // wish by the facing wish's length, at most turnSpeed degrees a second.
    protected void TurnTowardWishes(float turnSpeed)
    {
        Transform character = transform;
        Vector3 up = character.up;
        float facingWeight = secondDirection.magnitude;
        Vector3 target = (character.rotation * firstDirection) * (1f - facingWeight) + secondDirection * facingWeight;
        target = alignmentCorrection * LocomotionUtil.ProjectOntoPlane(target, up);
        if (target.sqrMagnitude <= 0.01f)
            return;
        Vector3 newForward = LocomotionUtil.ConstantSlerp(character.forward, target, turnSpeed * Time.deltaTime);
        character.rotation = Quaternion.LookRotation(LocomotionUtil.ProjectOntoPlane(newForward, up), up);
    }

    // The speed follows an ellipse with the forward (or backward) limit along
    // z and the sideways limit along x. Written without dividing by a limit,
    // so a zero limit means no speed that way rather than a non-finite one.
    public Vector3 GetDesiredVelocity()
    {
        if (firstDirection == Vector3.zero)
            return Vector3.zero;
        float along = firstDirection.z > 0f ? forwardSpeedLimit : backwardSpeedLimit;
        return transform.rotation * (firstDirection * EllipseSpeed(firstDirection.x, firstDirection.z, along, sidewaysSpeedLimit));
    }

    static float EllipseSpeed(float x, float z, float along, float across)
    {
        if (z == 0f)
            return x == 0f ? 0f : across;
        if (x == 0f)
            return along;
        double horizontal = System.Math.Sqrt((double)x * x + (double)z * z);
        double ellipse = System.Math.Sqrt((double)x * along * x * along + (double)z * across * z * across);
        return ellipse > 0.0 ? (float)(along * across * horizontal / ellipse) : 0f;
    }
}
