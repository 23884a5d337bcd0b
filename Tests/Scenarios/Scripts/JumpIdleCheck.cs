using System;
using ZorvoEngine;

// Sits on the walking character with a motor, a motion tracker and the jump
// and idle animator (its jump clip the walk, its idle clip the idle). Gives
// the character a "locomotion" state, then plays a timeline through the
// motor's flags: standing, a jump, falling, landing, standing still for the
// idle, then moving. Each frame, after the animator, prints the states.
public class JumpIdleCheck : MonoBehaviour
{
    MotorBase m_Motor;
    MotionTracker m_Tracker;
    JumpIdleAnimator m_Animator;
    bool m_Jumped;

    void Awake()
    {
        animation.AddClip(animation["Walk"].clip, CycleMotion.DefaultGroupName);
        m_Motor = GetComponent(typeof(MotorBase)) as MotorBase;
        m_Tracker = GetComponent(typeof(MotionTracker)) as MotionTracker;
        m_Animator = GetComponent(typeof(JumpIdleAnimator)) as JumpIdleAnimator;
        m_Motor.grounded = true;
    }

    static string State(AnimationState state)
    {
        return state.enabled + " " + state.weight.ToString("0.###") + " " + state.time.ToString("0.###");
    }

    // Flags are set here for the animator's next update, so the order of the two updates does not matter.
    void LateUpdate()
    {
        float t = Time.time;
        Console.WriteLine("jumpidle t " + t.ToString("0.###") + " jumping " + m_Motor.jumping + " grounded " +
                          m_Motor.grounded + " air " + m_Animator.airTime.ToString("0.###") + " idle " +
                          m_Animator.idlePlaying + " timer " + m_Animator.idleTimer.ToString("0.###") + " jump " +
                          State(animation["Walk"]) + " rest " + State(animation["Idle"]) + " loco " +
                          State(animation[CycleMotion.DefaultGroupName]));
        m_Motor.jumping = t >= 0.5f && !m_Jumped;
        m_Jumped = t >= 0.5f;
        m_Motor.grounded = t < 0.5f || t >= 1.0f;
        if (t >= 3.5f)
            transform.position += new Vector3(0.01f, 0f, 0f);
        m_Tracker.UpdateFrame();
    }
}
