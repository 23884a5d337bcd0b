using System;
using ZorvoEngine;

// Drives a body without gravity and a static probe's colliders through the
// scripting API: reads back each setting, and after ten fixed steps reports
// where the pushed body went.
public class PhysicsControls : MonoBehaviour
{
    Rigidbody body;
    int fixedSteps;

    static void Report(string what)
    {
        Console.WriteLine("PhysicsControls " + what);
    }

    static string Format(Vector3 v)
    {
        return v.x.ToString("F2") + " " + v.y.ToString("F2") + " " + v.z.ToString("F2");
    }

    void Start()
    {
        body = GetComponent<Rigidbody>();
        Report("stored gravity " + Format(Physics.gravity));
        body.useGravity = false;
        body.mass = 4.0f;
        body.drag = 0.0f;
        body.angularDrag = 0.5f;
        body.interpolation = RigidbodyInterpolation.Extrapolate;
        Report("body " + body.useGravity + " " + body.mass + " " + body.drag + " " + body.angularDrag + " " +
               body.interpolation + " " + body.isKinematic);

        // Sleeping stops the body, so it comes before the push.
        body.Sleep();
        Report("asleep " + body.IsSleeping());
        body.WakeUp();
        Report("awake " + !body.IsSleeping());
        body.AddForce(new Vector3(0.0f, 0.0f, 2.0f), ForceMode.VelocityChange);
        body.AddForce(new Vector3(0.0f, 0.0f, 4.0f), ForceMode.Impulse);
        Report("pushed " + Format(body.velocity));
        body.angularVelocity = new Vector3(0.0f, 1.0f, 0.0f);
        Report("spinning " + Format(body.angularVelocity));
        body.position = new Vector3(0.0f, 5.0f, 0.0f);
        Report("placed " + Format(body.position));

        // A weightless body pushed along z stays on its line with x and y frozen.
        body.constraints = RigidbodyConstraints.FreezePositionX | RigidbodyConstraints.FreezePositionY | (RigidbodyConstraints)1;
        body.freezeRotation = true;
        Report("constraints " + (int)body.constraints + " " + body.freezeRotation);
        body.freezeRotation = false;
        Report("rotation free " + (int)body.constraints + " " + body.freezeRotation);
        body.AddForce(new Vector3(1.0f, 1.0f, 0.0f), ForceMode.VelocityChange);

        Physics.gravity = new Vector3(0.0f, -1.0f, 0.0f);
        Report("gravity " + Format(Physics.gravity));

        GameObject probe = GameObject.Find("Probe");
        BoxCollider box = probe.GetComponent<BoxCollider>();
        box.size = new Vector3(1.0f, 2.0f, 3.0f);
        box.center = new Vector3(0.0f, 1.0f, 0.0f);
        box.isTrigger = true;
        Report("box " + Format(box.size) + " " + Format(box.center) + " " + box.isTrigger + " " +
               (box.attachedRigidbody == null));
        SphereCollider sphere = probe.GetComponent<SphereCollider>();
        sphere.radius = 0.25f;
        sphere.center = new Vector3(1.0f, 0.0f, 0.0f);
        sphere.enabled = false;
        Report("sphere " + sphere.radius + " " + Format(sphere.center) + " " + sphere.enabled);
        CapsuleCollider capsule = probe.GetComponent<CapsuleCollider>();
        capsule.radius = 0.75f;
        capsule.height = 3.0f;
        capsule.direction = 2;
        capsule.center = new Vector3(0.0f, 0.0f, -1.0f);
        Report("capsule " + capsule.radius + " " + capsule.height + " " + capsule.direction + " " + Format(capsule.center));

        Rigidbody held = GameObject.Find("Held").GetComponent<Rigidbody>();
        held.isKinematic = true;
        held.AddForce(new Vector3(0.0f, 100.0f, 0.0f));
        Report("held " + held.isKinematic + " " + Format(held.velocity));
    }

    void FixedUpdate()
    {
        if (++fixedSteps != 10)
            return;
        // Ten steps at 3 units a second (2 + 4 / 4) along z, and no gravity pulls the body down.
        Report("after ten steps " + Format(transform.position) + " fixed " + Time.fixedDeltaTime.ToString("F2"));
        Report("held at " + Format(GameObject.Find("Held").transform.position));
        Application.Quit();
    }
}
