using System;
using ZorvoEngine;

// A ball dropped onto a static floor: reports what its Collision records
// hold on enter, stay and exit, and the floor reports the same pair from its
// side, through the overload without argument and the one with it. Once
// resting, the ball is thrown up; a while after it leaves the floor, quit.
public class PhysicsCollisions : MonoBehaviour
{
    int stays;
    int stepsSinceExit = -1;
    int restingSteps;

    static string Format(Vector3 v)
    {
        return v.x.ToString("F2") + " " + v.y.ToString("F2") + " " + v.z.ToString("F2");
    }

    public static void Report(string what)
    {
        Console.WriteLine("PhysicsCollisions " + what);
    }

    void OnCollisionEnter(Collision collision)
    {
        ContactPoint first = collision.contacts[0];
        int enumerated = 0;
        foreach (ContactPoint contact in collision)
            if (contact.point == collision.contacts[enumerated].point && contact.thisCollider == collider)
                ++enumerated;
        Report("ball enter " + collision.gameObject.name + " body null " + (collision.rigidbody == null) +
               " other " + (collision.otherComponent == collision.collider) + " rising " +
               (collision.relativeVelocity.y > 1.0f) + " zero " + Format(collision.zeroVector));
        Report("ball contact normal " + Format(first.normal) + " on floor " + (Mathf.Abs(first.point.y) < 0.05f) +
               " this " + (first.thisCollider == collider) + " other " + first.otherCollider.name + " enumerated " +
               (enumerated == collision.contacts.Length) + " transform " + (collision.transform.name == "Floor"));
    }

    void OnCollisionStay(Collision collision)
    {
        if (stays++ == 0)
            Report("ball stays on " + collision.collider.name);
    }

    void OnCollisionExit(Collision collision)
    {
        Report("ball exit " + collision.gameObject.name);
        stepsSinceExit = 0;
    }

    void FixedUpdate()
    {
        Rigidbody body = GetComponent<Rigidbody>();
        if (stepsSinceExit >= 0 && ++stepsSinceExit == 10)
        {
            Report("stays counted " + (stays > 10));
            Application.Quit();
        }
        if (stays > 0 && stepsSinceExit < 0 && body.velocity.magnitude < 0.01f && ++restingSteps == 20)
            body.velocity = new Vector3(0, 6, 0);
    }
}

// The floor's side of the pair.
public class PhysicsCollisionFloor : MonoBehaviour
{
    int enters;

    void OnCollisionEnter()
    {
        ++enters;
        PhysicsCollisions.Report("floor enter without argument " + enters);
    }

    void OnCollisionExit(Collision collision)
    {
        PhysicsCollisions.Report("floor exit " + collision.gameObject.name + " body " +
                                 (collision.rigidbody == collision.gameObject.GetComponent<Rigidbody>()) +
                                 " rising " + (collision.relativeVelocity.y > 1.0f) + " contacts " +
                                 collision.contacts.Length);
    }
}
