using System;
using ZorvoEngine;

// Swings a body hung on a hinge with limits of 30 degrees: reports the
// settings read back and the widest angle; then gives the joint a break force
// that holds the swing but not the stop at the limit, pushes again, reports
// the break and the body falling free, and quits.
public class HingeSwing : MonoBehaviour
{
    HingeJoint hinge;
    Rigidbody body;
    int fixedSteps;
    float widest;
    bool broken;
    int stepsAfterBreak;
    float heightAtBreak;
    float lastAngle;

    static void Report(string what)
    {
        Console.WriteLine("HingeSwing " + what);
    }

    void Start()
    {
        hinge = GetComponent<HingeJoint>();
        body = GetComponent<Rigidbody>();
        JointLimits limits = hinge.limits;
        Report("settings " + limits.min.ToString("F0") + " " + limits.max.ToString("F0") + " limits " + hinge.useLimits +
               " motor " + hinge.useMotor + " world " + (hinge.connectedBody == null) + " axis " +
               hinge.axis.z.ToString("F0") + " anchor " + hinge.anchor.y.ToString("F0") + " unbreakable " +
               float.IsPositiveInfinity(hinge.breakForce));
        body.velocity = new Vector3(3.0f, 0.0f, 0.0f);
    }

    void FixedUpdate()
    {
        ++fixedSteps;
        if (broken)
        {
            if (++stepsAfterBreak == 20)
            {
                Report("joint gone " + (GetComponent<HingeJoint>() == null) + " falling " +
                       (transform.position.y < heightAtBreak - 0.3f));
                Application.Quit();
            }
            return;
        }
        lastAngle = hinge.angle;
        widest = Mathf.Max(widest, Mathf.Abs(lastAngle));
        if (fixedSteps == 60)
        {
            Report("widest within the limit " + (widest <= 34.0f) + " reached it " + (widest > 25.0f));
            hinge.breakForce = 30.0f;
            body.velocity = new Vector3(3.0f, 0.0f, 0.0f);
        }
        if (fixedSteps == 400)
        {
            Report("never broke");
            Application.Quit();
        }
    }

    void OnJointBreak(float breakForce)
    {
        broken = true;
        heightAtBreak = transform.position.y;
        Report("broke past the break force " + (breakForce > 30.0f) + " after the weakening " + (fixedSteps >= 60) +
               " at the limit " + (Mathf.Abs(lastAngle) > 20.0f));
    }
}
