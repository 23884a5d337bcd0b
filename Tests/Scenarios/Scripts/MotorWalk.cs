using System;
using ZorvoEngine;

// Gives its character a controller motor and a motion tracker, wishes it to
// walk straight ahead while facing +x, and asks for one jump once it walks.
public class MotorWalk : MonoBehaviour
{
    ControllerMotor motor;
    MotionTracker tracker;
    int frames;

    void Start()
    {
        tracker = (MotionTracker)gameObject.AddComponent(typeof(MotionTracker));
        motor = (ControllerMotor)gameObject.AddComponent(typeof(ControllerMotor));
    }

    void Update()
    {
        frames++;
        tracker.UpdateFrame();
        motor.SetFirstDirectionClamped(new Vector3(0f, 0f, 1f));
        motor.SetSecondDirectionClamped(new Vector3(1f, 0f, 0f));
        if (frames == 60)
            motor.RequestJump();
        Vector3 p = transform.position;
        Vector3 f = transform.forward;
        Console.WriteLine("motor dt " + Time.deltaTime.ToString("R") + " position " + p.x.ToString("R") + " " + p.y.ToString("R") + " " +
                          p.z.ToString("R") + " forward " + f.x.ToString("R") + " " + f.z.ToString("R") + " grounded " +
                          (motor.grounded ? 1 : 0) + " jumping " + (motor.jumping ? 1 : 0));
        if (frames == 120)
            Application.Quit();
    }
}
