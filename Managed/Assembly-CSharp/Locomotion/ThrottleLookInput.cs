using ZorvoEngine;

// Throttle-like movement, where the axes change the wish and it holds once
// they are released, with free look facing.
public class ThrottleLookInput : LookControllerBase
{
    public float throttleRate = 1f;

    void Update()
    {
        Vector3 m = motor.GetFirstDirection();
        float step = Time.deltaTime * throttleRate;
        m.z += Input.GetAxis(ForwardAxis) * step;
        m.x += Input.GetAxis(SidewaysAxis) * step;
        Look(0f, 0f, 90f);
        motor.SetFirstDirectionClamped(ShortenToUnit(m));
    }
}
