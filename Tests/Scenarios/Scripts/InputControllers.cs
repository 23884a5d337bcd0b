using System;
using System.Reflection;
using ZorvoEngine;

// One character per input controller, each with a bare motor, read by the
// player's keys and touches; after every frame's updates prints the input
// axes and what each controller wished. Later it times each controller's and
// steering script's update in a loop and prints what they allocated.
public class InputControllers : MonoBehaviour
{
    const int Calls = 300;

    ThrottleLookInput throttle;
    LookInput look;
    LocalMoveInput local;
    CameraRelativeMoveInput relative;
    CameraPlaneFacingInput plane;
    Behaviour[] measured;
    int frames;

    static T Character<T>(string name) where T : Component
    {
        GameObject character = new GameObject(name);
        character.AddComponent(typeof(MotorBase));
        return (T)character.AddComponent(typeof(T));
    }

    void Start()
    {
        throttle = Character<ThrottleLookInput>("Throttle");
        look = Character<LookInput>("Look");
        local = Character<LocalMoveInput>("Local");
        local.walkByDefault = true;
        relative = Character<CameraRelativeMoveInput>("Relative");
        plane = Character<CameraPlaneFacingInput>("Plane");
        TargetFollower follower = Character<TargetFollower>("Follower");
        follower.target = gameObject;
        RandomWanderer wanderer = Character<RandomWanderer>("Wanderer");
        new GameObject("Lonely").AddComponent(typeof(LocalMoveInput));
        measured = new Behaviour[] { throttle, look, local, relative, plane, follower, wanderer };
    }

    static string R(float value)
    {
        return value.ToString("R");
    }

    static string V(Vector3 v)
    {
        return R(v.x) + " " + R(v.y) + " " + R(v.z);
    }

    void LateUpdate()
    {
        if (++frames == 150)
        {
            Measure();
            Application.Quit();
            return;
        }
        Console.WriteLine("controls dt " + R(Time.deltaTime) + " axes " + R(Input.GetAxis("Horizontal")) + " " + R(Input.GetAxis("Vertical")) +
                          " " + R(Input.GetAxis("Stick X")) + " " + R(Input.GetAxis("Stick Y")) + " shift " + (Input.GetKey("left shift") ? 1 : 0) +
                          " throttle " + V(throttle.motor.GetFirstDirection()) + " look " + R(throttle.yaw) + " " + R(throttle.pitch) +
                          " look " + R(look.yaw) + " " + R(look.pitch) + " " + V(look.motor.GetSecondDirection()) +
                          " local " + V(local.motor.GetFirstDirection()) + " relative " + V(relative.motor.GetFirstDirection()) +
                          " plane " + V(plane.motor.GetSecondDirection()));
    }

    // The least of three rounds: the total counts every thread's allocations a heap block at a time.
    void Measure()
    {
        foreach (Behaviour behaviour in measured)
        {
            MethodInfo update = behaviour.GetType().GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic | BindingFlags.Public);
            Action call = (Action)Delegate.CreateDelegate(typeof(Action), behaviour, update);
            call();
            long least = long.MaxValue;
            for (int round = 0; round < 3; round++)
            {
                long before = GC.GetTotalMemory(false);
                for (int i = 0; i < Calls; i++)
                    call();
                least = Math.Min(least, GC.GetTotalMemory(false) - before);
            }
            Console.WriteLine("controls allocated " + behaviour.GetType().Name + " " + least);
        }
    }
}
