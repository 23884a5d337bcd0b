using System;
using ZorvoEngine;

// A character left to the random wanderer from a fixed seed, at a fixed
// frame time; prints its place and the wanderer's state every frame.
public class Wander : MonoBehaviour
{
    MotionTracker tracker;
    RandomWanderer wanderer;
    MotorBase motor;

    void Awake()
    {
        Time.captureFramerate = 30;
        ZorvoEngine.Random.seed = 11;
    }

    void Start()
    {
        tracker = (MotionTracker)gameObject.AddComponent(typeof(MotionTracker));
        motor = (MotorBase)gameObject.AddComponent(typeof(ControllerMotor));
        wanderer = (RandomWanderer)gameObject.AddComponent(typeof(RandomWanderer));
    }

    static string R(float value)
    {
        return value.ToString("R");
    }

    void Update()
    {
        tracker.UpdateFrame();
        Vector3 p = transform.position;
        Console.WriteLine("wander time " + R(Time.time) + " position " + R(p.x) + " " + R(p.z) + " heading " + R(wanderer.heading) +
                          " facing " + R(wanderer.facing) + " speed " + R(wanderer.speed) + " rates " + R(wanderer.headingRate) + " " +
                          R(wanderer.facingRate) + " " + R(wanderer.speedChange) + " wish " + R(motor.GetFirstDirection().magnitude) +
                          " " + R(motor.GetSecondDirection().magnitude));
        if (Time.time > 12f)
            Application.Quit();
    }
}
