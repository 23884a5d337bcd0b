using System;
using System.Reflection;
using ZorvoEngine;

// The steering scripts' edge cases: each script's update called directly on
// a character with a bare motor, after the game's first five seconds.
public class SteeringCases : MonoBehaviour
{
    MotorBase followerMotor;
    TargetFollower follower;
    MotorBase wandererMotor;
    RandomWanderer wanderer;
    Action followerUpdate;
    Action wandererUpdate;
    bool done;

    static Action UpdateOf(Behaviour behaviour)
    {
        MethodInfo update = behaviour.GetType().GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
        return (Action)Delegate.CreateDelegate(typeof(Action), behaviour, update);
    }

    void Awake()
    {
        Time.captureFramerate = 10;
        ZorvoEngine.Random.seed = 5;
    }

    // A character with a bare motor and the script, which only this one's calls update.
    static T Character<T>(string name, out MotorBase motor, out Action update) where T : Behaviour
    {
        GameObject character = new GameObject(name);
        motor = (MotorBase)character.AddComponent(typeof(MotorBase));
        T script = (T)character.AddComponent(typeof(T));
        script.enabled = false;
        update = UpdateOf(script);
        return script;
    }

    void Start()
    {
        follower = Character<TargetFollower>("Follower", out followerMotor, out followerUpdate);
        follower.target = new GameObject("Target");
        wanderer = Character<RandomWanderer>("Wanderer", out wandererMotor, out wandererUpdate);
        wanderer.motor = wandererMotor;
    }

    static string R(float value)
    {
        return value.ToString("R");
    }

    static string V(Vector3 v)
    {
        return R(v.x) + " " + R(v.y) + " " + R(v.z);
    }

    void Follow(string what, float keepDistance, Vector3 target)
    {
        follower.keepDistance = keepDistance;
        follower.target.transform.position = target;
        followerUpdate();
        Console.WriteLine("follow " + what + " wish " + V(followerMotor.GetFirstDirection()) + " facing " + V(followerMotor.GetSecondDirection()));
    }

    // A speed change of -1 or 1 holds a speed of 0 or 1 against the random drift.
    void Wander(string what, float speed, float speedChange, float deadZone, bool faceMovement, float heading, float headingRate)
    {
        wanderer.speed = speed;
        wanderer.speedChange = speedChange;
        wanderer.deadZone = deadZone;
        wanderer.faceMovement = faceMovement;
        wanderer.heading = heading;
        wanderer.headingRate = headingRate;
        wandererUpdate();
        Console.WriteLine("wander " + what + " speed " + R(wanderer.speed) + " heading " + R(wanderer.heading) + " rate " + R(wanderer.headingRate) +
                          " wish " + V(wandererMotor.GetFirstDirection()) + " facing " + V(wandererMotor.GetSecondDirection()));
    }

    void Update()
    {
        if (done || Time.time < 5f)
            return;
        done = true;
        Console.WriteLine("steering dt " + R(Time.deltaTime));
        Follow("above", 0f, new Vector3(0f, 5f, 0f));
        Follow("far", 2f, new Vector3(10f, 0f, 0f));
        Follow("slowing", 2f, new Vector3(2.25f, 0f, 0f));
        Follow("kept", 2f, new Vector3(2f, 0f, 0f));
        Follow("close", 2f, new Vector3(1f, 0f, 0f));
        Wander("dead zone", 0.55f, 0f, 0.1f, false, 0f, 0f);
        Wander("below", 0.05f, 0f, 0.1f, true, 0f, 0f);
        Wander("all dead", 1f, 1f, 1f, false, 0f, 0f);
        Wander("still", 0f, -1f, 0f, false, 0f, 0f);
        Wander("wrap up", 0.5f, 0f, 0.1f, false, 0.98f, 0.5f);
        Wander("wrap down", 0.5f, 0f, 0.1f, false, 0.01f, -0.5f);
        Application.Quit();
    }
}
