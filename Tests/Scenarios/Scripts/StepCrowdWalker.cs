using System;
using System.Diagnostics;
using ZorvoEngine;

// One of a crowd of walkers walked straight ahead by controller motors. After
// a warm-up each runs its step animator's stages itself, in the same engine
// messages, timing them; the first walker prints the crowd's step animation
// time per frame and ends the run.
public class StepCrowdWalker : MonoBehaviour
{
    const int TimedFrom = 30;
    const int TimedTo = 130;

    static int crowd;
    static readonly Stopwatch watch = new Stopwatch();

    StepAnimator animator;
    MotorBase motor;
    int index;
    int frames;

    void Awake()
    {
        gameObject.AddComponent(typeof(MotionTracker));
        motor = (MotorBase)gameObject.AddComponent(typeof(ControllerMotor));
        animator = (StepAnimator)gameObject.AddComponent(typeof(StepAnimator));
        index = crowd++;
    }

    bool Timed { get { return frames >= TimedFrom && frames < TimedTo; } }

    void Update()
    {
        frames++;
        motor.SetFirstDirectionClamped(new Vector3(0f, 0f, 0.3f));
        motor.SetSecondDirectionClamped(new Vector3(0f, 0f, 1f));
        if (frames == TimedFrom)
            animator.enabled = false;
        if (Timed)
        {
            watch.Start();
            animator.BlendUpdate();
            watch.Stop();
        }
        if (frames == TimedTo && index == 0)
        {
            Console.WriteLine("crowd " + crowd + " step animation ms per frame " +
                              (watch.Elapsed.TotalMilliseconds / (TimedTo - TimedFrom)).ToString("0.000") + " walking " +
                              animator.active);
            Application.Quit();
        }
    }

    void FixedUpdate()
    {
        if (!Timed)
            return;
        watch.Start();
        animator.FixedStep();
        watch.Stop();
    }

    void LateUpdate()
    {
        if (!Timed)
            return;
        watch.Start();
        animator.PoseUpdate();
        watch.Stop();
    }
}
