using ZorvoEngine;

// Movement relative to the main camera, with a square response curve.
public class CameraRelativeMoveInput : InputControllerBase
{
    public float walkFactor = 0.5f;
    public bool walkByDefault;

    void Update()
    {
        Vector3 v = ShortenToUnit(new Vector3(Input.GetAxis(SidewaysAxis), Input.GetAxis(ForwardAxis), 0f));
        v = v.normalized * v.sqrMagnitude;
        v = Quaternion.Inverse(transform.rotation) * FromScreenPlane(v);
        motor.SetFirstDirectionClamped(WithWalk(v, walkFactor, walkByDefault));
    }
}
