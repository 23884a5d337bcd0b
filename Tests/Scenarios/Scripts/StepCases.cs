using System;
using ZorvoEngine;

// The step animator's cases on one walker through a controller motor: it
// stands still (the legs park and the cycle time stops), turns on the spot
// (the feet still step) and walks backwards (the reversed walk's state time
// runs backwards); a mirror copies its states after every blending. Prints
// one line per frame.
public class StepCases : MonoBehaviour
{
    const float TurnFrom = 2.5f;
    const float BackFrom = 5f;
    const float End = 8f;

    StepAnimator animator;
    MotorBase motor;
    Animation mirrored;

    void Awake()
    {
        gameObject.AddComponent(typeof(MotionTracker));
        motor = (MotorBase)gameObject.AddComponent(typeof(ControllerMotor));
        animator = (StepAnimator)gameObject.AddComponent(typeof(StepAnimator));
    }

    void Start()
    {
        GameObject copy = new GameObject("Mirror");
        mirrored = copy.AddComponent<Animation>();
        AnimationMirror mirror = copy.AddComponent<AnimationMirror>();
        mirror.source = gameObject;
        mirror.positionOffset = new Vector3(3f, 0f, 0f);
        animator.mirror = copy;
    }

    static string StateText(Animation owner, string name)
    {
        AnimationState state = owner[name];
        return state == null ? "none" : state.weight.ToString("R") + " " + state.time.ToString("R");
    }

    void Update()
    {
        float t = Time.time;
        Vector3 move = t >= BackFrom ? new Vector3(0f, 0f, -0.3f) : Vector3.zero;
        float heading = t < TurnFrom ? 0f : Math.Min(t, BackFrom) - TurnFrom;
        motor.SetFirstDirectionClamped(move);
        motor.SetSecondDirectionClamped(new Vector3((float)Math.Sin(heading * Math.PI / 2), 0f, (float)Math.Cos(heading * Math.PI / 2)));
        if (t >= End)
            Application.Quit();
    }

    void LateUpdate()
    {
        string reversed = "none";
        CycleMotion[] walking = animator.rig.cycleMotions;
        for (int k = 0; k < walking.Length; k++)
            if (walking[k] is ReversedMotion)
                reversed = animator.cycleMotionStates[k].normalizedTime.ToString("R") + " offset " + walking[k].cycleOffset.ToString("R");
        Vector3 p = transform.position;
        Console.WriteLine("case t " + Time.time.ToString("R") + " cycle " + animator.cycleTime.ToString("R") + " parked " +
                          (animator.legStates[0].parked ? 1 : 0) + " " + (animator.legStates[1].parked ? 1 : 0) + " steps " +
                          animator.legStates[0].stepCount + " " + animator.legStates[1].stepCount + " at " + p.x.ToString("R") + " " +
                          p.z.ToString("R") + " reversed " + reversed);
        Console.WriteLine("mirror t " + Time.time.ToString("R") + " walk " + StateText(animation, "Walk (reversed)") + " copy " +
                          StateText(mirrored, "Walk (reversed)"));
    }
}
