using System;
using ZorvoEngine;

// Gives its rigid body a physics motor aligned to the ground, wishes it to
// walk straight ahead, and reports each frame where it is, how it stands and
// which layer it is on. The one named "Leaner" stands still and reports how
// it leans.
public class PhysicsMotorWalk : MonoBehaviour
{
    PhysicsMotor motor;
    int frames;

    void Start()
    {
        motor = (PhysicsMotor)gameObject.AddComponent(typeof(PhysicsMotor));
        motor.alignToGround = true;
        motor.groundLayers = 1;
    }

    void Update()
    {
        frames++;
        if (gameObject.name == "Leaner")
        {
            Console.WriteLine("lean up " + transform.up.x.ToString("R") + " " + transform.up.y.ToString("R") + " layer " + gameObject.layer);
            return;
        }
        if (frames == 2)
        {
            Rigidbody body = (Rigidbody)GetComponent(typeof(Rigidbody));
            Console.WriteLine("body frozen " + body.freezeRotation + " gravity " + body.useGravity);
        }
        motor.SetFirstDirectionClamped(new Vector3(0f, 0f, 1f));
        Vector3 p = transform.position;
        Vector3 up = transform.up;
        Console.WriteLine("physics motor time " + Time.time.ToString("R") + " position " + p.x.ToString("R") + " " + p.y.ToString("R") + " " +
                          p.z.ToString("R") + " up " + up.y.ToString("R") + " layer " + gameObject.layer);
        if (frames == 90)
            Application.Quit();
    }
}
