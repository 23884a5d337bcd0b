using System;
using ZorvoEngine;

// Without gravity: pushes one body in each force mode, one in its own axes,
// one spun, two with an explosion (one out of its reach), and reports their
// velocities after the step; drives a kinematic box into another with
// MovePosition; feeds a body values that are not numbers and a huge force;
// and reads what two constant forces, one of them disabled, did.
public class PhysicsForces : MonoBehaviour
{
    int steps;

    static void Report(string what)
    {
        Console.WriteLine("PhysicsForces " + what);
    }

    static Rigidbody Body(string name)
    {
        return GameObject.Find(name).GetComponent<Rigidbody>();
    }

    static string F(float value)
    {
        return value.ToString("F2");
    }

    static bool Finite(Vector3 v)
    {
        return !float.IsNaN(v.x + v.y + v.z) && !float.IsInfinity(v.x + v.y + v.z);
    }

    void FixedUpdate()
    {
        ++steps;
        if (steps == 1)
        {
            Body("Force").AddForce(10, 0, 0);
            Body("Impulse").AddForce(new Vector3(10, 0, 0), ForceMode.Impulse);
            Body("Velocity").AddForce(new Vector3(10, 0, 0), ForceMode.VelocityChange);
            Body("Acceleration").AddForce(10, 0, 0, ForceMode.Acceleration);
            Body("SmoothImpulse").AddForce(new Vector3(10, 0, 0), ForceMode.SmoothImpulse);
            Body("SmoothVelocity").AddForce(new Vector3(10, 0, 0), ForceMode.SmoothVelocityChange);
            Body("Relative").AddRelativeForce(new Vector3(0, 0, 10), ForceMode.Impulse);
            // Bodies turn no faster than 7 radians a second unless told otherwise.
            Body("Spun").maxAngularVelocity = 20.0f;
            Body("Spun").AddTorque(new Vector3(0, 10, 0), ForceMode.VelocityChange);
            Body("Blasted").AddExplosionForce(10, new Vector3(17, 0, 0), 10, 0, ForceMode.Impulse);
            Body("Distant").AddExplosionForce(10, new Vector3(17, 0, 0), 10, 0, ForceMode.Impulse);
            Rigidbody bad = Body("Bad");
            bad.position = new Vector3(float.NaN, 0, 0);
            bad.velocity = new Vector3(0, float.PositiveInfinity, 0);
            bad.AddForce(new Vector3(float.NaN, 0, 0), ForceMode.Impulse);
            Body("Huge").AddForce(new Vector3(1e30f, 0, 0), ForceMode.Impulse);
        }
        else if (steps == 2)
        {
            Report("modes " + F(Body("Force").velocity.x) + " " + F(Body("Impulse").velocity.x) + " " +
                   F(Body("Velocity").velocity.x) + " " + F(Body("Acceleration").velocity.x) + " " +
                   F(Body("SmoothImpulse").velocity.x) + " " + F(Body("SmoothVelocity").velocity.x));
            Vector3 relative = Body("Relative").velocity;
            Report("relative " + F(relative.x) + " " + F(relative.z) + " spun " + F(Body("Spun").angularVelocity.y));
            Report("explosion " + F(Body("Blasted").velocity.x) + " " + F(Body("Blasted").velocity.y) + " out of reach " +
                   F(Body("Distant").velocity.magnitude));
            Rigidbody bad = Body("Bad");
            Report("bad values refused " + F(bad.position.x) + " " + F(bad.velocity.magnitude));
            Rigidbody huge = Body("Huge");
            Report("huge force bounded " + Finite(huge.position) + " " + (huge.velocity.x <= 100001.0f) + " " + (huge.position.x < 2001.0f));
        }
        Rigidbody pusher = Body("Pusher");
        if (steps <= 100)
            pusher.MovePosition(new Vector3(0, 0, 30 + 0.04f * steps));
        if (steps == 110)
        {
            Report("kinematic at " + F(pusher.transform.position.z) + " pushed ahead " +
                   (Body("Pushed").position.z > 33.0f));
            bool allFinite = true;
            foreach (Rigidbody body in FindObjectsOfType(typeof(Rigidbody)))
                allFinite = allFinite && Finite(body.position) && Finite(body.velocity);
            Report("every body finite " + allFinite);
            ConstantForce push = GameObject.Find("Pushed steadily").GetComponent<ConstantForce>();
            Rigidbody steady = Body("Pushed steadily");
            Report("constant force " + F(push.force.x) + " speed " + F(steady.velocity.x) + " spin for speed " +
                   F(steady.angularVelocity.y / steady.velocity.x) + " disabled " +
                   F(Body("Not pushed").velocity.magnitude));
            Application.Quit();
        }
    }
}
