using System;
using ZorvoEngine;

// A body on a configurable joint whose up axis and rotations are locked:
// reports the motions and twist limits the content gave it, gives the joint
// a position drive along its axis towards a target, and reports where the
// body got to and what the drive reads back.
public class ConfigurableDrive : MonoBehaviour
{
    ConfigurableJoint joint;
    int fixedSteps;

    static void Report(string what)
    {
        Console.WriteLine("ConfigurableDrive " + what);
    }

    void Start()
    {
        joint = GetComponent<ConfigurableJoint>();
        Report("motions " + joint.xMotion + " " + joint.yMotion + " " + joint.angularXMotion + " limits " +
               joint.lowAngularXLimit.limit.ToString("F0") + " " + joint.highAngularXLimit.limit.ToString("F0") +
               " drive " + joint.xDrive.mode + " " + (joint.xDrive.maximumForce == float.MaxValue));
        SoftJointLimit limit = joint.linearLimit;
        limit.bouncyness = 0.5f;
        joint.linearLimit = limit;
        JointDrive drive = new JointDrive();
        drive.mode = JointDriveMode.Position;
        drive.positionSpring = 40.0f;
        drive.positionDamper = 5.0f;
        drive.maximumForce = float.MaxValue;
        joint.xDrive = drive;
        joint.targetPosition = new Vector3(0.5f, 0.0f, 0.0f);
    }

    void FixedUpdate()
    {
        if (++fixedSteps != 200)
            return;
        Vector3 position = transform.position;
        Report("reached the target " + (Mathf.Abs(position.z - 0.5f) < 0.05f) + " held up " +
               (Mathf.Abs(position.y) < 0.05f) + " spring " + joint.xDrive.positionSpring.ToString("F0") + " " +
               joint.xDrive.mode + " bounciness " + joint.linearLimit.bounciness.ToString("F1"));
        Application.Quit();
    }
}
