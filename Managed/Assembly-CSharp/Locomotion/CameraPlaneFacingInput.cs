using ZorvoEngine;

// Facing from the stick read in the main camera's screen plane.
public class CameraPlaneFacingInput : InputControllerBase
{
    void Update()
    {
        Vector3 v = ShortenToUnit(new Vector3(Input.GetAxis(StickHorizontalAxis), Input.GetAxis(StickVerticalAxis), 0f));
        motor.SetSecondDirectionClamped(FromScreenPlane(v));
    }
}
