using System;
using ZorvoEngine;

// Layers a jump clip and an occasional idle clip over the procedural
// locomotion, from the motor's grounded and jumping flags and the measured
// velocity. The locomotion state carries the default motion-group name.
public class JumpIdleAnimator : MonoBehaviour
{
    const string LocomotionState = CycleMotion.DefaultGroupName;

    public AnimationClip jumpClip;
    public AnimationClip idleClip;
    [NonSerialized] public MotionTracker tracker;
    [NonSerialized] public MotorBase motor;
    public float jumpStartTime;
    public float fallDelay = 0.2f;
    [NonSerialized] public bool hasJumpClip;
    [NonSerialized] public bool hasIdleClip;
    [NonSerialized] public bool wasGrounded;
    [NonSerialized] public bool idlePlaying;
    [NonSerialized] public float idleTimer;
    [NonSerialized] public float airTime;

    string jumpState;
    string idleState;

    void Start()
    {
        tracker = GetComponent(typeof(MotionTracker)) as MotionTracker;
        motor = GetComponent(typeof(MotorBase)) as MotorBase;
        wasGrounded = false;
        if (jumpClip != null)
        {
            jumpState = jumpClip.name;
            animation[jumpState].wrapMode = WrapMode.ClampForever;
            hasJumpClip = true;
        }
        if (idleClip != null)
        {
            idleState = idleClip.name;
            animation[idleState].wrapMode = WrapMode.ClampForever;
            hasIdleClip = true;
        }
        animation.Play(LocomotionState);
    }

    // Keeps the locomotion state at full weight; the step animator weights the motions inside it.
    void LateUpdate()
    {
        AnimationState locomotion = animation[LocomotionState];
        if (locomotion != null)
            locomotion.weight = 1f;
    }

    void FadeInJump(float fadeLength)
    {
        animation.CrossFade(jumpState, fadeLength);
        AnimationState jump = animation[jumpState];
        jump.time = jumpStartTime;
        jump.wrapMode = WrapMode.ClampForever;
    }

    void Update()
    {
        float speed = tracker.velocity.magnitude;
        if (hasJumpClip)
            UpdateJump();
        if (!hasIdleClip)
            return;
        if (speed != 0f)
        {
            if (idlePlaying)
            {
                animation.CrossFade(LocomotionState, 0.3f);
                idlePlaying = false;
                idleTimer = 0f;
            }
            return;
        }
        idleTimer += Time.deltaTime;
        if (idleTimer <= 3f)
            return;
        AnimationState idle = animation[idleState];
        if (idle.time == 0f || idle.time >= idle.length)
        {
            idle.time = 0f;
            animation.CrossFade(idleState, 0.3f);
            idle.wrapMode = WrapMode.ClampForever;
            idlePlaying = true;
        }
        idleTimer = -(2f + 4f * ZorvoEngine.Random.value);
    }

    void UpdateJump()
    {
        if (motor.jumping)
        {
            wasGrounded = false;
            idlePlaying = false;
            FadeInJump(0.1f);
        }
        else if (wasGrounded && !motor.grounded)
        {
            wasGrounded = false;
            idlePlaying = false;
        }
        else if (!wasGrounded && motor.grounded)
        {
            wasGrounded = true;
            idlePlaying = false;
            airTime = 0f;
            animation.CrossFade(LocomotionState, 0.1f);
        }
        else if (!wasGrounded && airTime < fallDelay)
        {
            airTime += Time.deltaTime;
            if (airTime >= fallDelay)
                FadeInJump(0.2f);
        }
    }
}
