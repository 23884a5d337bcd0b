using ZorvoEngine;

// Movement in the character's own frame; faces where it looked at start-up.
public class LocalMoveInput : InputControllerBase
{
    public float walkFactor = 0.5f;
    public bool walkByDefault;

    protected override void OnStart()
    {
        if (motor != null)
            motor.SetSecondDirectionClamped(transform.forward);
    }

    void Update()
    {
        Vector3 v = ShortenToUnit(new Vector3(Input.GetAxis(SidewaysAxis), 0f, Input.GetAxis(ForwardAxis)));
        motor.SetFirstDirectionClamped(WithWalk(v, walkFactor, walkByDefault));
    }
}
