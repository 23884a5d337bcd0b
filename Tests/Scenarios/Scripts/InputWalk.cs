using System;
using ZorvoEngine;

// A character walked by the player's keys: a controller motor with its motion
// tracker and the local movement input. Prints where it is every frame.
public class InputWalk : MonoBehaviour
{
    ControllerMotor motor;
    MotionTracker tracker;

    void Start()
    {
        tracker = (MotionTracker)gameObject.AddComponent(typeof(MotionTracker));
        motor = (ControllerMotor)gameObject.AddComponent(typeof(ControllerMotor));
        gameObject.AddComponent(typeof(LocalMoveInput));
    }

    static string R(float value)
    {
        return value.ToString("R");
    }

    void Update()
    {
        tracker.UpdateFrame();
        Vector3 p = transform.position;
        Vector3 wish = motor.GetFirstDirection();
        Vector3 facing = motor.GetSecondDirection();
        Console.WriteLine("input walk time " + R(Time.time) + " position " + R(p.x) + " " + R(p.y) + " " + R(p.z) + " grounded " +
                          (motor.grounded ? 1 : 0) + " jumping " + (motor.jumping ? 1 : 0) + " wish " + R(wish.x) + " " + R(wish.z) +
                          " facing " + R(facing.x) + " " + R(facing.z));
        if (p.z > 21f || Time.time > 30f)
            Application.Quit();
    }
}
