using System;
using ZorvoEngine;

// Rides a falling ball through a trigger zone onto the floor: reports the
// fall, each trigger message and the rest once the body sleeps, with where a
// ball of a layer that ignores the floor's went; then quits. A small crate it
// makes wholly inside the zone reports the zone's messages as well.
public class PhysicsDrop : MonoBehaviour
{
    public bool m_Crate;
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
        if (m_Crate)
            return;
        GameObject crate = new GameObject("Crate");
        crate.transform.position = new Vector3(0.7f, 2, 0.7f);
        crate.AddComponent<Rigidbody>().isKinematic = true;
        crate.AddComponent<BoxCollider>().size = new Vector3(0.3f, 0.3f, 0.3f);
        crate.AddComponent<PhysicsDrop>().m_Crate = true;
        body = GetComponent<Rigidbody>();
        lastY = transform.position.y;
        Report("start " + lastY.ToString("F2") + " gravity " + Physics.gravity.y.ToString("F2") + " mass " +
               body.mass.ToString("F1") + " attached " + (collider.attachedRigidbody == body));
    }

    void FixedUpdate()
    {
        if (m_Crate)
            return;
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
        Report((m_Crate ? "crate " : "") + "trigger enter " + other.gameObject.name);
    }

    void OnTriggerExit(Collider other)
    {
        Report((m_Crate ? "crate " : "") + "trigger exit " + other.gameObject.name);
    }
}
