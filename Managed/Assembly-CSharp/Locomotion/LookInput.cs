using ZorvoEngine;

// Facing from look deltas and a stick that turns up to 300 degrees a second.
public class LookInput : LookControllerBase
{
    const float StickTurnRate = 300f;

    void Update()
    {
        float stick = Time.deltaTime * StickTurnRate;
        Look(Input.GetAxis(StickHorizontalAxis) * stick, Input.GetAxis(StickVerticalAxis) * stick, 85f);
    }
}
