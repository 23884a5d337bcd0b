using ZorvoEngine;

// The look controllers' accumulated yaw and pitch, from the object's
// rotation at start-up, turned into the facing wish.
public class LookControllerBase : InputControllerBase
{
    public float yawSensitivity = 15f;
    public float pitchSensitivity = 15f;
    public float yaw;
    public float pitch;
    public Quaternion initialLocalRotation = Quaternion.identity;

    protected override void OnStart()
    {
        initialLocalRotation = transform.localRotation;
    }

    // Adds the look axes' deltas and the given turn, wraps yaw into [0, 360)
    // and keeps pitch within the limit, then faces that way.
    protected void Look(float yawTurn, float pitchTurn, float pitchLimit)
    {
        yaw = LocomotionUtil.Mod(yaw + Input.GetAxis(LookHorizontalAxis) * yawSensitivity + yawTurn, 360f);
        pitch = Mathf.Clamp(pitch + Input.GetAxis(LookVerticalAxis) * pitchSensitivity + pitchTurn, -pitchLimit, pitchLimit);
        motor.SetSecondDirectionClamped(initialLocalRotation * Quaternion.AngleAxis(yaw, new Vector3(0f, 1f, 0f)) *
                                        Quaternion.AngleAxis(pitch, new Vector3(-1f, 0f, 0f)) * new Vector3(0f, 0f, 1f));
    }
}
