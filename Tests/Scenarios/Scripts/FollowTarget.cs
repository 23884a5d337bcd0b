using System;
using ZorvoEngine;

// A character that follows the object "Target", held a unit away, while this
// script moves the target along +x at half a unit a second.
public class FollowTarget : MonoBehaviour
{
    ControllerMotor motor;
    MotionTracker tracker;
    Transform target;

    void Awake()
    {
        Time.captureFramerate = 15;
    }

    void Start()
    {
        tracker = (MotionTracker)gameObject.AddComponent(typeof(MotionTracker));
        motor = (ControllerMotor)gameObject.AddComponent(typeof(ControllerMotor));
        TargetFollower follower = (TargetFollower)gameObject.AddComponent(typeof(TargetFollower));
        follower.target = GameObject.Find("Target");
        follower.keepDistance = 1f;
        target = follower.target.transform;
    }

    static string R(float value)
    {
        return value.ToString("R");
    }

    void Update()
    {
        tracker.UpdateFrame();
        Vector3 p = transform.position;
        Vector3 t = target.position;
        Vector3 f = transform.forward;
        Console.WriteLine("follow time " + R(Time.time) + " position " + R(p.x) + " " + R(p.z) + " target " + R(t.x) + " " + R(t.z) +
                          " forward " + R(f.x) + " " + R(f.z) + " wish " + R(motor.GetFirstDirection().magnitude) + " facing " +
                          R(motor.GetSecondDirection().magnitude));
        target.position = t + new Vector3(0.5f * Time.deltaTime, 0f, 0f);
        if (Time.time > 11f)
            Application.Quit();
    }
}
