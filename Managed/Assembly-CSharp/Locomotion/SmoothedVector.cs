using ZorvoEngine;

// Follows a moving target: eases its velocity toward the gap to where the
// target is predicted to be, then advances by the engine's frame time.
public class SmoothedVector
{
    Vector3 lastTarget = Vector3.zero;
    Vector3 currentValue = Vector3.zero;
    Vector3 currentVelocity = Vector3.zero;
    float smoothingTime;
    float prediction = 1f;

    public SmoothedVector(float smoothingTime)
    {
        this.smoothingTime = smoothingTime;
    }

    public SmoothedVector(float smoothingTime, float prediction)
    {
        this.smoothingTime = smoothingTime;
        this.prediction = prediction;
    }

    public Vector3 value { get { return currentValue; } }

    public Vector3 velocity { get { return currentVelocity; } }

    public Vector3 Step(Vector3 target, float deltaTime)
    {
        // No time has passed, so the target's velocity cannot be estimated;
        // the target's move is taken into account by the next timed step.
        if (!(deltaTime > 0f))
            return currentValue;
        Vector3 targetVelocity = (target - lastTarget) / deltaTime;
        lastTarget = target;
        float t = System.Math.Min(1f, deltaTime / smoothingTime);
        currentVelocity = currentVelocity * (1f - t) + (target + targetVelocity * prediction - currentValue) * t;
        currentValue = currentValue + currentVelocity * Time.deltaTime;
        return currentValue;
    }

    public Vector3 Step(Vector3 target, float deltaTime, bool reset)
    {
        if (!reset)
            return Step(target, deltaTime);
        lastTarget = target;
        currentValue = target;
        currentVelocity = Vector3.zero;
        return currentValue;
    }
}
