using System;
using ZorvoEngine;

// Drives one wheel of a car on the fixed step: it rests for two seconds,
// drives with a motor torque for two, then brakes for four, reporting what
// the wheel stands on, how far the car went and how the axle turns; the last
// wheel to finish quits.
public class WheelDrive : MonoBehaviour
{
    static int wheelsDone;
    WheelCollider wheel;
    int steps;
    float startZ;

    void Report(string what)
    {
        Console.WriteLine("WheelDrive " + name + " " + what);
    }

    void Start()
    {
        wheel = GetComponent<WheelCollider>();
        Report("settings " + wheel.radius.ToString("F1") + " " + wheel.suspensionDistance.ToString("F1") + " spring " +
               wheel.suspensionSpring.spring.ToString("F0") + " grip " + wheel.forwardFriction.extremumValue.ToString("F0") +
               " stiffness " + wheel.forwardFriction.stiffnessFactor.ToString("F1") + " mass " + wheel.mass.ToString("F0"));
    }

    void FixedUpdate()
    {
        ++steps;
        WheelHit hit;
        if (steps == 100)
        {
            bool touching = wheel.GetGroundHit(out hit);
            Report("rest grounded " + wheel.isGrounded + " hit " + touching + " on " + (touching ? hit.collider.name : "nothing") +
                   " normal y " + hit.normal.y.ToString("F2") + " forward z " + hit.forwardDir.z.ToString("F2") +
                   " carries " + (4.0f * hit.force).ToString("F0"));
            startZ = transform.position.z;
            wheel.motorTorque = 50.0f;
        }
        else if (steps == 200)
        {
            Report("driven " + (transform.position.z - startZ > 2.0f) + " turning " + (wheel.rpm > 60.0f) + " motor " +
                   wheel.motorTorque.ToString("F0"));
            wheel.motorTorque = 0.0f;
            wheel.brakeTorque = 60.0f;
        }
        else if (steps == 400)
        {
            wheel.GetGroundHit(out hit);
            Report("braked rpm " + Mathf.Abs(wheel.rpm).ToString("F1") + " slip " + Mathf.Abs(hit.forwardSlip).ToString("F2") +
                   " brake " + wheel.brakeTorque.ToString("F0"));
            if (++wheelsDone == 4)
                Application.Quit();
        }
    }
}
