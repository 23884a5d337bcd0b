using System;
using ZorvoEngine;

// A body hanging on a configurable joint that lets it slide 0.5 down before a
// soft limit's spring takes its weight: reports how far past the limit it
// rests; then turns projection on, tears the body a unit sideways and
// reports where it is one step later.
public class ConfigurableSoftLimit : MonoBehaviour
{
    ConfigurableJoint joint;
    Rigidbody body;
    int fixedSteps;

    static void Report(string what)
    {
        Console.WriteLine("ConfigurableSoftLimit " + what);
    }

    void Start()
    {
        joint = GetComponent<ConfigurableJoint>();
        body = GetComponent<Rigidbody>();
        SoftJointLimit limit = joint.linearLimit;
        Report("limit " + limit.limit.ToString("F1") + " spring " + limit.spring.ToString("F0") + " damper " +
               limit.damper.ToString("F0") + " projection " + joint.projectionMode);
    }

    void FixedUpdate()
    {
        ++fixedSteps;
        if (fixedSteps == 200)
        {
            // The spring stretches by weight over stiffness past the end.
            float past = -transform.position.y - joint.linearLimit.limit;
            float expected = 9.81f * body.mass / joint.linearLimit.spring;
            Report("rests past the limit by the stretch " + (Mathf.Abs(past - expected) < 0.02f) + " " +
                   (past > 0.03f));
            joint.projectionMode = JointProjectionMode.PositionOnly;
            joint.projectionDistance = 0.1f;
            body.position = transform.position + new Vector3(1.0f, 0.0f, 0.0f);
        }
        else if (fixedSteps == 202)
        {
            Report("projected back " + (Mathf.Abs(transform.position.x) < 0.01f) + " mode " + joint.projectionMode +
                   " distance " + joint.projectionDistance.ToString("F1"));
            Application.Quit();
        }
    }
}
