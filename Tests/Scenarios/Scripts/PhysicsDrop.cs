using System;
using ZorvoEngine;

// Rides a falling ball through a trigger zone onto the floor: reports the
// fall, each trigger message and the rest once the body sleeps, with where a
// ball of a layer that ignores the floor's went; then quits.
public class PhysicsDrop : MonoBehaviour
{
    Rigidbody body;
    float lastY;
    int fixedSteps;
    bool reportedFall;

    static void Report(string what)
    {
        Console.WriteLine("PhysicsDrop " + what);
    }

    void Start()
    {
        body = GetComponent<Rigidbody>();
        lastY = transform.position.y;
        Report("start " + lastY.ToString("F2") + " gravity " + Physics.gravity.y.ToString("F2") + " mass " +
               body.mass.ToString("F1") + " attached " + (collider.attachedRigidbody == body));
    }

    void FixedUpdate()
    {
        ++fixedSteps;
        float y = transform.position.y;
        if (!reportedFall && fixedSteps == 10)
        {
            reportedFall = true;
            Report("falling " + (y < lastY) + " velocity down " + (body.velocity.y < 0.0f));
        }
        if (body.IsSleeping())
        {
            Report("asleep at " + y.ToString("F2") + " velocity " + body.velocity.magnitude.ToString("F2"));
            Report("ghost ignores the floor " + Physics.GetIgnoreLayerCollision(8, 0) + " fell through " +
                   (GameObject.Find("Ghost").transform.position.y < -1.0f));
            Application.Quit();
        }
    }

    void OnTriggerEnter(Collider other)
    {
        Report("trigger enter " + other.gameObject.name);
    }

    void OnTriggerExit(Collider other)
    {
        Report("trigger exit " + other.gameObject.name);
    }
}
