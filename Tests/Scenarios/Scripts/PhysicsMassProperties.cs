using System;
using ZorvoEngine;

// Moves one box's centre of mass past its base, lets another box fall with
// no collisions, spins a weightless body, and reads back the world's and the
// bodies' solver settings; after 150 fixed steps reports which boxes stand.
public class PhysicsMassProperties : MonoBehaviour
{
    int fixedSteps;

    static void Report(string what)
    {
        Console.WriteLine("PhysicsMassProperties " + what);
    }

    static string Format(Vector3 v)
    {
        return v.x.ToString("F2") + " " + v.y.ToString("F2") + " " + v.z.ToString("F2");
    }

    static Rigidbody Body(string name)
    {
        return GameObject.Find(name).GetComponent<Rigidbody>();
    }

    void Start()
    {
        Rigidbody tipping = GetComponent<Rigidbody>();
        tipping.centerOfMass = new Vector3(0.9f, 0.0f, 0.0f);
        Report("centre " + Format(tipping.centerOfMass) + " world " + Format(tipping.worldCenterOfMass));

        Rigidbody plain = Body("Plain");
        Report("inertia " + Format(plain.inertiaTensor) + " turned " + plain.inertiaTensorRotation.w.ToString("F2"));
        plain.SetDensity(2.0f);
        Report("density mass " + plain.mass.ToString("F2"));
        plain.inertiaTensorRotation = new Quaternion(0.0f, 0.0f, 0.70710677f, 0.70710677f);
        Report("inertia turned " + plain.inertiaTensorRotation.z.ToString("F2"));

        Body("Ghost").detectCollisions = false;
        Report("ghost detects " + Body("Ghost").detectCollisions);

        Rigidbody spinner = Body("Spinner");
        Report("loaded mode " + spinner.collisionDetectionMode);
        spinner.useGravity = false;
        spinner.rotation = new Quaternion(0.0f, 0.0f, 0.70710677f, 0.70710677f);
        spinner.velocity = new Vector3(1.0f, 0.0f, 0.0f);
        spinner.angularVelocity = new Vector3(0.0f, 0.0f, 2.0f);
        Report("point " + Format(spinner.GetPointVelocity(spinner.position + new Vector3(1.0f, 0.0f, 0.0f))) +
               " relative " + Format(spinner.GetRelativePointVelocity(new Vector3(1.0f, 0.0f, 0.0f))) +
               " turned " + spinner.rotation.z.ToString("F2"));
        spinner.SetMaxAngularVelocity(7.0f);
        spinner.sleepVelocity = 0.5f;
        spinner.sleepAngularVelocity = 0.25f;
        spinner.solverIterationCount = 12;
        spinner.useConeFriction = true;
        spinner.collisionDetectionMode = CollisionDetectionMode.ContinuousDynamic;
        Report("body settings " + spinner.maxAngularVelocity + " " + spinner.sleepVelocity + " " +
               spinner.sleepAngularVelocity + " " + spinner.solverIterationCount + " " + spinner.useConeFriction +
               " " + spinner.collisionDetectionMode);

        Physics.solverIterationCount = 250;
        int most = Physics.solverIterationCount;
        Physics.solverIterationCount = 0;
        Report("solver " + most + " " + Physics.solverIterationCount);
        Physics.bounceThresholdAlias = 3.0f;
        Physics.sleepVelocity = 0.3f;
        Physics.sleepAngularVelocity = 0.2f;
        Physics.maxAngularVelocity = 9.0f;
        Physics.minPenetrationForPenalty = 0.02f;
        Physics.penetrationPenaltyForce = 5.0f;
        Report("world " + Physics.bounceThreshold + " " + Physics.bounceThresholdAlias + " " + Physics.sleepVelocity + " " + Physics.sleepAngularVelocity +
               " " + Physics.maxAngularVelocity + " " + Physics.minPenetrationForPenalty + " " +
               Physics.penetrationPenaltyForce);
    }

    void FixedUpdate()
    {
        if (++fixedSteps != 150)
            return;
        Report("standing " + (Body("Plain").transform.up.y > 0.999f) + " tipped " + (transform.up.y < 0.5f) +
               " ghost below " + (Body("Ghost").position.y < -1.0f));
    }
}
