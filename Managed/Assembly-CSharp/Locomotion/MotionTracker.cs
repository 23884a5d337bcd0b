using ZorvoEngine;

// Measures how its game object moves: velocity, acceleration and angular
// velocity, raw and smoothed. Driven by its owner through UpdateFixed and
// UpdateFrame; repeated calls at one game time do nothing.
public class MotionTracker : MonoBehaviour
{
    public CharacterController controller;
    public Rigidbody body;
    public bool measureInFixedStep;

    float lastFixedTime = -1f;
    float lastFrameTime = -1f;
    Vector3 currentPosition = Vector3.zero;
    Vector3 previousPosition = Vector3.zero;
    Vector3 currentVelocity = Vector3.zero;
    Vector3 previousVelocity = Vector3.zero;
    Vector3 currentSmoothedVelocity = Vector3.zero;
    Vector3 currentAcceleration = Vector3.zero;
    Vector3 currentSmoothedAcceleration = Vector3.zero;
    Quaternion currentRotation = Quaternion.identity;
    Quaternion previousRotation = Quaternion.identity;
    Vector3 currentAngularVelocity = Vector3.zero;
    Vector3 currentSmoothedAngularVelocity = Vector3.zero;
    bool firstMeasurement = true;

    public Vector3 position { get { return currentPosition; } }
    public Vector3 velocity { get { return currentVelocity; } }
    public Vector3 smoothedVelocity { get { return currentSmoothedVelocity; } }
    public Vector3 acceleration { get { return currentAcceleration; } }
    public Vector3 smoothedAcceleration { get { return currentSmoothedAcceleration; } }
    public Quaternion rotation { get { return currentRotation; } }
    public Vector3 angularVelocity { get { return currentAngularVelocity; } }
    public Vector3 smoothedAngularVelocity { get { return currentSmoothedAngularVelocity; } }

    void Awake()
    {
        controller = GetComponent(typeof(CharacterController)) as CharacterController;
        body = GetComponent(typeof(Rigidbody)) as Rigidbody;
        lastFixedTime = -1f;
        lastFrameTime = -1f;
    }

    public void UpdateFixed()
    {
        if (Time.time == lastFixedTime)
            return;
        lastFixedTime = Time.time;
        if (measureInFixedStep)
            Measure();
    }

    public void UpdateFrame()
    {
        if (Time.time == lastFrameTime)
            return;
        lastFrameTime = Time.time;
        if (!measureInFixedStep)
            Measure();
        float dt = Time.deltaTime;
        currentSmoothedVelocity = Vector3.Lerp(currentSmoothedVelocity, currentVelocity, dt * 10f);
        currentSmoothedAcceleration = Vector3.Lerp(currentSmoothedAcceleration, currentAcceleration, dt * 3f);
        currentSmoothedAngularVelocity = Vector3.Lerp(currentSmoothedAngularVelocity, currentAngularVelocity, dt * 3f);
        if (measureInFixedStep)
            currentPosition = currentPosition + currentVelocity * dt;
    }

    public void Measure()
    {
        float dt = Time.deltaTime;
        currentPosition = transform.position;
        currentRotation = transform.rotation;
        if (firstMeasurement)
        {
            firstMeasurement = false;
            previousPosition = currentPosition;
            previousRotation = currentRotation;
            return;
        }
        // Without elapsed time no rate can be derived; the last rates stand and
        // this measurement becomes the base of the next one.
        if (dt > 0f)
        {
            if (controller != null)
                currentVelocity = controller.velocity;
            else
                currentVelocity = (currentPosition - previousPosition) / dt;
            currentAngularVelocity = AngularVelocityBetween(previousRotation, currentRotation);
            currentAcceleration = (currentVelocity - previousVelocity) / dt;
        }
        previousPosition = currentPosition;
        previousRotation = currentRotation;
        previousVelocity = currentVelocity;
    }

    public Vector3 AngularVelocityBetween(Quaternion from, Quaternion to)
    {
        float dt = Time.deltaTime;
        if (!(dt > 0f))
            return Vector3.zero;
        float angle;
        Vector3 axis;
        (Quaternion.Inverse(from) * to).ToAngleAxis(out angle, out axis);
        if (angle > 180f)
            angle -= 360f;
        return axis.normalized * angle / dt;
    }
}
