using ZorvoEngine;

// Moves the character as a simulated rigid body once per physics step, and
// can tilt it to follow the ground under it.
public class PhysicsMotor : MotorBase
{
    const string JumpButton = "Jump";
    const int IgnoreRaycastLayer = 2;

    public float turnSpeed = 270f;
    public bool alignToGround;
    public int groundLayers;

    // Start: the base motor's set-up runs in Awake.
    void Start()
    {
        Rigidbody body = (Rigidbody)GetComponent(typeof(Rigidbody));
        body.freezeRotation = true;
        body.useGravity = false;
    }

    void FixedUpdate()
    {
        if (alignToGround)
            AlignToGround();
        UpdateFacing();
        UpdateVelocity();
    }

    void OnCollisionStay()
    {
        grounded = true;
    }

    public void UpdateFacing()
    {
        TurnTowardWishes(turnSpeed);
    }

    public void UpdateVelocity()
    {
        Rigidbody body = (Rigidbody)GetComponent(typeof(Rigidbody));
        Vector3 up = transform.up;
        Vector3 velocity = body.velocity;
        if (grounded)
            velocity = LocomotionUtil.ProjectOntoPlane(velocity, up);
        jumping = false;
        if (grounded)
        {
            body.AddForce(LocomotionUtil.ClampLength(GetDesiredVelocity() - velocity, velocityChangeLimit), ForceMode.VelocityChange);
            if (jumpAllowed && Input.GetButton(JumpButton))
            {
                body.velocity = velocity + up * Mathf.Sqrt(jumpRise * 2f * gravityStrength);
                jumping = true;
            }
        }
        body.AddForce(up * -gravityStrength * body.mass, ForceMode.Force);
        // Set again by the next physics step while the body touches something.
        grounded = false;
    }

    // Casts eight rays around the character and tilts its up axis part of
    // the way toward the summed ground normals.
    public void AlignToGround()
    {
        GameObject character = gameObject;
        int layer = character.layer;
        character.layer = IgnoreRaycastLayer;
        try
        {
            Transform t = transform;
            Vector3 up = t.up;
            float blend = Mathf.Clamp01(Time.deltaTime * 5f);
            Vector3 sum = Vector3.zero;
            for (int i = 0; i < 8; i++)
            {
                Vector3 origin = t.position + up + Quaternion.AngleAxis(i * 45f, up) * (t.right * 0.5f) + GetDesiredVelocity() * 0.2f;
                RaycastHit hit;
                if (Physics.Raycast(origin, up * -2f, out hit, 3f, groundLayers))
                    sum += hit.normal;
            }
            Vector3 target = (up + (up + sum).normalized * blend).normalized;
            float angle = Vector3.Angle(up, target);
            if (angle > 0.01f)
                t.rotation = Quaternion.AngleAxis(angle, Vector3.Cross(up, target).normalized) * t.rotation;
        }
        finally
        {
            // Whatever fails in the casts, the character does not stay on the ignore layer.
            character.layer = layer;
        }
    }
}
