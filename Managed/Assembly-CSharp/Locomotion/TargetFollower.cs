using ZorvoEngine;

// Walks the character toward its target and holds it keepDistance away,
// backing off when closer, always facing the target.
public class TargetFollower : MonoBehaviour
{
    public GameObject target;
    public float keepDistance;

    void Update()
    {
        Transform character = transform;
        Vector3 d = target.transform.position - character.position;
        Vector3 toward = LocomotionUtil.ProjectOntoPlane(d, character.up).normalized * d.magnitude;
        Vector3 move = toward.normalized * ((toward.magnitude - keepDistance) * 2f);
        MotorBase motor = (MotorBase)GetComponent(typeof(MotorBase));
        motor.SetFirstDirectionClamped(Quaternion.Inverse(character.rotation) * move);
        motor.SetSecondDirectionClamped(toward);
    }
}
