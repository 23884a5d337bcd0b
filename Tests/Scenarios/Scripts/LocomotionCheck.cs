using System;
using ZorvoEngine;

// Each frame: a smoothed vector follows a target moving along x, a cycle
// phase advances and wraps, and a facing turns toward +x at a bounded rate.
// Prints what the scenario recomputes on its side.
public class LocomotionCheck : MonoBehaviour
{
    const float TargetSpeed = 2f;
    const float CycleRate = 1.5f;
    const float TurnSpeed = 90f;

    SmoothedVector follower = new SmoothedVector(0.25f);
    Vector3 target = Vector3.zero;
    Vector3 facing = new Vector3(0f, 0f, 1f);
    float phase = 0.75f;
    int frames;

    void Start()
    {
        follower.Step(target, 0.02f, true);
    }

    void Update()
    {
        float dt = Time.deltaTime;
        target += new Vector3(TargetSpeed * dt, 0f, 0f);
        Vector3 value = follower.Step(target, dt);
        float previous = phase;
        phase = LocomotionUtil.Mod(phase + CycleRate * dt);
        facing = LocomotionUtil.ConstantSlerp(facing, new Vector3(1f, 0f, 0f), TurnSpeed * dt);
        Console.WriteLine("locomotion dt " + dt.ToString("R") + " target " + target.x.ToString("R") +
                          " value " + value.x.ToString("R") + " velocity " + follower.velocity.x.ToString("R") +
                          " phase " + phase.ToString("R") + " advance " + LocomotionUtil.CyclicDiff(phase, previous).ToString("R") +
                          " facing " + facing.x.ToString("R") + " " + facing.z.ToString("R"));
        if (++frames == 90)
            Application.Quit();
    }
}
