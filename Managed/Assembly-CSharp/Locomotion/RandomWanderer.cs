using ZorvoEngine;

// Roams with slowly and randomly drifting heading, facing and speed; for the
// first seconds of the game it walks straight along +z at full speed.
public class RandomWanderer : MonoBehaviour
{
    const float StraightStartTime = 5f;

    public MotorBase motor;
    public bool faceMovement;
    public float deadZone = 0.1f;
    public float heading;
    public float facing;
    public float speedChange;
    public float speed;
    public float headingRate;
    public float facingRate;

    void Start()
    {
        motor = GetComponent(typeof(MotorBase)) as MotorBase;
    }

    void Update()
    {
        if (motor == null)
            return;
        float dt = Time.deltaTime;
        headingRate = Drift(headingRate, dt);
        facingRate = Drift(facingRate, dt);
        heading = LocomotionUtil.Mod(heading + headingRate * dt);
        facing = LocomotionUtil.Mod(facing + facingRate * dt);

        speedChange = Mathf.Clamp(speedChange + (Random.value - 0.5f) * dt / 10f, -1f, 1f);
        speed = Mathf.Clamp01(speed + speedChange);
        if ((speedChange < 0f && speed == 0f) || (speedChange > 0f && speed == 1f))
            speedChange = 0f;
        if (Time.time < StraightStartTime)
        {
            heading = 0f;
            speed = 1f;
        }

        Vector3 up = new Vector3(0f, 1f, 0f);
        Vector3 ahead = new Vector3(0f, 0f, 1f);
        Vector3 move = Quaternion.AngleAxis(heading * 360f, up) * ahead * speed;
        Vector3 face = faceMovement ? move.normalized : (Quaternion.AngleAxis(facing * 360f, up) * ahead + move * 0.5f).normalized;
        float length = move.magnitude;
        motor.SetSecondDirectionClamped(face);
        // A still wish, or a dead zone that swallows all speed, asks for nothing
        // instead of dividing by zero.
        if (length >= deadZone && length > 0f && deadZone < 1f)
        {
            motor.SetFirstDirectionClamped((Quaternion.Inverse(transform.rotation) * move / length) * ((length - deadZone) / (1f - deadZone)));
            return;
        }
        motor.SetFirstDirectionClamped(Vector3.zero);
        if (faceMovement)
            motor.SetSecondDirectionClamped(Vector3.zero);
    }

    // A random push, clamped, then halved per second of decay.
    static float Drift(float rate, float dt)
    {
        return Mathf.Clamp(rate + (Random.value - 0.5f) * dt * 5f, -1f, 1f) * Mathf.Pow(0.5f, dt);
    }
}
