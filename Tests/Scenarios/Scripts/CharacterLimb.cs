using System;
using ZorvoEngine;

// A limb on a character joint, spun hard about the joint axis: reports the
// limits the content and the reset gave it and, after a while, whether the
// twist stopped at the high limit.
public class CharacterLimb : MonoBehaviour
{
    CharacterJoint joint;
    int fixedSteps;
    float widest;

    static void Report(string what)
    {
        Console.WriteLine("CharacterLimb " + what);
    }

    void Start()
    {
        joint = GetComponent<CharacterJoint>();
        Report("limits " + joint.lowTwistLimit.limit.ToString("F0") + " " + joint.highTwistLimit.limit.ToString("F0") +
               " " + joint.swing1Limit.limit.ToString("F0") + " swing axis " + joint.swingAxis.y.ToString("F0"));
        Rigidbody body = GetComponent<Rigidbody>();
        body.angularVelocity = new Vector3(0.0f, 0.0f, 6.0f);
        body.velocity = new Vector3(6.0f, 0.0f, 0.0f);
    }

    void FixedUpdate()
    {
        Quaternion rotation = transform.rotation;
        widest = Mathf.Max(widest, 2.0f * Mathf.Atan2(rotation.z, rotation.w) * 57.29578f);
        if (++fixedSteps != 60)
            return;
        Report("twist stopped at the limit " + (widest < 53.0f) + " reached it " + (widest > 38.0f));
        Application.Quit();
    }
}
