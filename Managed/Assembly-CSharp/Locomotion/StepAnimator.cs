using System;
using System.Collections.Generic;
using ZorvoEngine;

// Procedural legs for a character with a LegRig and a MotionTracker. Before
// the animation system evaluates a frame it blends the analysed motions by
// the measured velocity and times their states (this file); after it, it
// steps the feet onto footholds on the ground and bends the legs onto them
// (StepAnimatorSteps.cs, StepAnimatorBody.cs); StepAnimatorDebug.cs draws
// what it does.
public partial class StepAnimator : MonoBehaviour
{
    const float Pi = 3.1415927f;
    public const string PlaceholderStateName = "locomotion placeholder";
    const string PlaceholderCurvePath = "locomotion placeholder";
    const string PlaceholderCurveProperty = "m_LocalPosition.x";
    const string BadNumberText = " is not a sane number: ";

    public bool startWithFirstGroup = true;
    public float minStepDistance = 0.2f;
    public float maxCycleDuration = 1.5f;
    public float maxTurnPerCycle = 160f;
    public float maxSpeedChangePerCycle = 5f;
    public float groundProbeHeight = 1f;
    public float maxGroundSlope = 60f;
    public bool parkIdleLegs = true;
    public int groundLayers = 1;
    public float groundAlignSideways;
    public float groundAlignForward;
    public float stepLean = 0.5f;
    public float stepLeanSpeedFactor;
    public float accelerationLean = 0.02f;
    public float accelerationLeanSpeedFactor;
    public bool drawFootMarkers;
    public bool drawVelocityPlot;
    public bool drawStepDial;
    public bool showStateWeights;
    public GameObject mirror;

    [NonSerialized] public LegRig rig;
    [NonSerialized] public MotionTracker tracker;
    [NonSerialized] public LegDefinition[] legs;
    [NonSerialized] public LegStepState[] legStates;
    [NonSerialized] public AnimationState placeholderState;
    [NonSerialized] public GroupBlendState[] groupStates;
    [NonSerialized] public AnimationState[] ungroupedStates;
    [NonSerialized] public float[] ungroupedWeights;
    [NonSerialized] public AnimationState[] motionStates;
    [NonSerialized] public float[] motionWeights;
    [NonSerialized] public AnimationState[] cycleMotionStates;
    [NonSerialized] public float[] cycleMotionWeights;
    [NonSerialized] public Dictionary<string, PointTrail> debugTrails = new Dictionary<string, PointTrail>();
    [NonSerialized] public Material debugMaterial;
    // Hides the component's old active flag: here it means some motion has a weight.
    [NonSerialized] public new bool active;
    [NonSerialized] public float lastBlendTime;
    [NonSerialized] public Vector3 velocity;
    [NonSerialized] public Vector3 smoothedVelocity;
    [NonSerialized] public float speed;
    [NonSerialized] public float smoothedSpeed;
    [NonSerialized] public Vector3 localVelocity;
    [NonSerialized] public Vector3 lastBlendVelocity;
    [NonSerialized] public Vector3 bodyPosition;
    [NonSerialized] public Quaternion bodyRotation;
    [NonSerialized] public Vector3 bodyUp;
    [NonSerialized] public Vector3 bodyForward;
    [NonSerialized] public float scale;
    [NonSerialized] public Vector3 groundNormal;
    [NonSerialized] public Vector3 targetUp;
    [NonSerialized] public Vector3 leanUp;
    [NonSerialized] public float accelerationLeanSideways;
    [NonSerialized] public float accelerationLeanForward;
    [NonSerialized] public float totalMotionWeight;
    [NonSerialized] public float totalCycleWeight;
    [NonSerialized] public float locomotionWeight;
    [NonSerialized] public float cycleDuration;
    [NonSerialized] public float cycleDistance;
    [NonSerialized] public float cycleTime;
    [NonSerialized] public bool resetPending = true;

    void Start()
    {
        tracker = GetComponent(typeof(MotionTracker)) as MotionTracker;
        rig = GetComponent(typeof(LegRig)) as LegRig;
        legs = rig.legs;
        if (!rig.initialized)
        {
            Debug.LogError(gameObject.name + LegRig.NotInitializedError, this);
            enabled = false;
        }
        legStates = new LegStepState[legs.Length];
        resetPending = true;
        InitializeStates();
        active = false;
        CreateDebugTrails();
    }

    void OnEnable() { Enable(); }
    void Update() { BlendUpdate(); }
    void FixedUpdate() { FixedStep(); }
    void LateUpdate() { PoseUpdate(); }
    void OnRenderObject() { RenderDebug(); }
    void OnGUI() { ShowStateWeights(); }

    public void Enable()
    {
        resetPending = true;
        if (rig == null)
            return;
        InitializeStates();
        if (!rig.initialized)
        {
            Debug.LogError(gameObject.name + LegRig.NotInitializedError, this);
            enabled = false;
        }
    }

    public void FixedStep()
    {
        if (Time.deltaTime == 0f || Time.timeScale == 0f)
            return;
        tracker.UpdateFixed();
    }

    public static AnimationClip BuildPlaceholderClip()
    {
        AnimationClip clip = new AnimationClip();
        clip.SetCurve(PlaceholderCurvePath, typeof(Transform), PlaceholderCurveProperty,
                      new AnimationCurve(new Keyframe(0f, 0f), new Keyframe(1f, 1f)));
        return clip;
    }

    AnimationState GetOrAddState(string stateName, AnimationClip clip)
    {
        AnimationState state = animation[stateName];
        if (state != null)
            return state;
        animation.AddClip(clip, stateName);
        return animation[stateName];
    }

    public void InitializeStates()
    {
        CycleMotion[] all = rig.allMotions;
        GaitGroup[] groups = rig.groups;
        CycleMotion[] ungrouped = rig.ungroupedMotions;
        if (all == null || groups == null || ungrouped == null)
            return;
        motionStates = new AnimationState[all.Length];
        motionWeights = new float[all.Length];
        cycleMotionStates = new AnimationState[rig.cycleMotions.Length];
        cycleMotionWeights = new float[rig.cycleMotions.Length];
        ungroupedWeights = new float[ungrouped.Length];

        placeholderState = GetOrAddState(PlaceholderStateName, BuildPlaceholderClip());
        placeholderState.enabled = true;
        placeholderState.wrapMode = WrapMode.Loop;
        placeholderState.weight = 1f;
        placeholderState.layer = 10000;

        int walking = 0;
        for (int i = 0; i < all.Length; i++)
        {
            motionStates[i] = GetOrAddState(all[i].name, all[i].clip);
            motionStates[i].wrapMode = WrapMode.Loop;
            if (all[i].motionKind != 0)
                continue;
            cycleMotionStates[walking++] = motionStates[i];
            motionStates[i].speed = 0f;
        }

        groupStates = new GroupBlendState[groups.Length];
        for (int g = 0; g < groups.Length; g++)
        {
            GroupBlendState blend = new GroupBlendState();
            blend.state = GetOrAddState(groups[g].name, BuildPlaceholderClip());
            blend.state.enabled = true;
            blend.state.wrapMode = WrapMode.Loop;
            if (startWithFirstGroup && g == 0)
                blend.state.weight = 1f;
            blend.motionStates = new AnimationState[groups[g].motions.Length];
            for (int j = 0; j < blend.motionStates.Length; j++)
                blend.motionStates[j] = animation[groups[g].motions[j].name];
            blend.motionWeights = new float[blend.motionStates.Length];
            blend.dominantMotion = 0;
            groupStates[g] = blend;
        }

        ungroupedStates = new AnimationState[ungrouped.Length];
        for (int k = 0; k < ungrouped.Length; k++)
        {
            AnimationState state = animation[ungrouped[k].name];
            if (state == null)
            {
                state = GetOrAddState(ungrouped[k].name, ungrouped[k].clip);
                ungroupedWeights[k] = state.weight;
            }
            ungroupedStates[k] = state;
        }

        for (int leg = 0; leg < legStates.Length; leg++)
            legStates[leg] = new LegStepState();
        CreateLegSolvers();
    }

    static float StateWeight(AnimationState state)
    {
        return state.enabled ? state.weight : 0f;
    }

    public void BlendUpdate()
    {
        if (Time.deltaTime == 0f || Time.timeScale == 0f)
            return;
        scale = transform.lossyScale.z;
        velocity = tracker.velocity;
        velocity.y *= 1.3f;
        smoothedVelocity = tracker.smoothedVelocity;
        smoothedVelocity.y *= 1.3f;
        speed = velocity.magnitude;
        smoothedSpeed = smoothedVelocity.magnitude;
        localVelocity = transform.InverseTransformPoint(smoothedVelocity) - transform.InverseTransformPoint(Vector3.zero);

        bool velocityChanged =
            (localVelocity - lastBlendVelocity).magnitude > 0.002f * Math.Min(localVelocity.magnitude, lastBlendVelocity.magnitude) ||
            resetPending;
        if (velocityChanged)
            lastBlendVelocity = localVelocity;

        bool anyChanged = false;
        for (int g = 0; g < groupStates.Length; g++)
            anyChanged |= BlendGroup(rig.groups[g], groupStates[g], velocityChanged);

        for (int k = 0; k < ungroupedStates.Length; k++)
        {
            float w = StateWeight(ungroupedStates[k]);
            if (Math.Abs(w - ungroupedWeights[k]) > 0.001f || (w == 0f && ungroupedWeights[k] != 0f))
            {
                anyChanged = true;
                ungroupedWeights[k] = w;
            }
        }

        bool firstActivation = false;
        if (anyChanged || resetPending)
        {
            if (!GatherMotionWeights())
            {
                active = false;
                CopyToMirror();
                return;
            }
            firstActivation = !active || resetPending;
            active = true;
            BlendLegCycles();
        }

        locomotionWeight = Mathf.Clamp01(totalMotionWeight * StateWeight(placeholderState));
        if (resetPending || firstActivation)
            ResetLegs();
        UpdateCycleDuration();
        AdvanceCycleTime();
        resetPending = false;
        lastBlendTime = Time.time;
        CopyToMirror();
    }

    // Weights the group's motions by the velocity when it or the group's weight changed; true when something did.
    bool BlendGroup(GaitGroup group, GroupBlendState blend, bool velocityChanged)
    {
        bool anyChanged = false;
        float w = StateWeight(blend.state);
        if (w < 0.001f)
            w = 0f;
        else if (w > 0.999f)
            w = 1f;
        bool changed;
        bool justActivated = false;
        if (Math.Abs(w - blend.weight) > 0.001f)
        {
            changed = anyChanged = true;
            justActivated = blend.weight == 0f && w > 0f;
            blend.weight = w;
        }
        else
        {
            AnimationState dominant = blend.motionStates[blend.dominantMotion];
            changed = Math.Abs(dominant.weight - blend.motionWeights[blend.dominantMotion] * blend.weight) > 0.001f ||
                      dominant.layer != blend.state.layer;
        }
        if (!velocityChanged && !changed)
            return anyChanged;
        if ((velocityChanged || justActivated) && blend.weight > 0f)
        {
            anyChanged = true;
            blend.motionWeights = group.GetMotionWeights(localVelocity);
        }
        if (blend.weight <= 0f)
        {
            foreach (AnimationState state in blend.motionStates)
            {
                state.weight = 0f;
                state.enabled = false;
            }
            return anyChanged;
        }
        float largest = 0f;
        for (int j = 0; j < blend.motionStates.Length; j++)
        {
            AnimationState state = blend.motionStates[j];
            float weight = blend.motionWeights[j] * blend.weight;
            state.weight = weight;
            state.enabled = weight > 0f;
            state.layer = blend.state.layer;
            if (weight > largest)
            {
                largest = weight;
                blend.dominantMotion = j;
            }
        }
        return anyChanged;
    }

    // The motions' normalised weights; false when no motion has any weight.
    bool GatherMotionWeights()
    {
        CycleMotion[] all = rig.allMotions;
        totalMotionWeight = 0f;
        totalCycleWeight = 0f;
        int walking = 0;
        for (int i = 0; i < all.Length; i++)
        {
            motionWeights[i] = motionStates[i].weight;
            totalMotionWeight += motionWeights[i];
            if (all[i].motionKind != 0)
                continue;
            cycleMotionWeights[walking] = motionWeights[i];
            totalCycleWeight += cycleMotionWeights[walking++];
        }
        if (totalMotionWeight == 0f)
            return false;
        for (int i = 0; i < motionWeights.Length; i++)
            motionWeights[i] /= totalMotionWeight;
        if (totalCycleWeight > 0f)
            for (int k = 0; k < cycleMotionWeights.Length; k++)
                cycleMotionWeights[k] /= totalCycleWeight;
        return true;
    }

    void BlendLegCycles()
    {
        CycleMotion[] all = rig.allMotions;
        CycleMotion[] walkingMotions = rig.cycleMotions;
        for (int leg = 0; leg < legStates.Length; leg++)
        {
            LegStepState state = legStates[leg];
            state.stancePosition = Vector3.zero;
            state.heelToetipVector = Vector3.zero;
            for (int i = 0; i < all.Length; i++)
            {
                if (motionWeights[i] <= 0f)
                    continue;
                LegCycleData cycle = all[i].cycles[leg];
                state.stancePosition += cycle.stancePosition * scale * motionWeights[i];
                state.heelToetipVector += cycle.heelToetipVector * scale * motionWeights[i];
            }
            if (totalCycleWeight <= 0f)
                continue;
            state.liftTime = state.liftoffTime = state.postliftTime = 0f;
            state.prelandTime = state.strikeTime = state.landTime = 0f;
            float x = 0f, y = 0f;
            for (int k = 0; k < walkingMotions.Length; k++)
            {
                float w = cycleMotionWeights[k];
                if (w <= 0f)
                    continue;
                LegCycleData cycle = walkingMotions[k].cycles[leg];
                state.liftTime += cycle.liftTime * w;
                state.liftoffTime += cycle.liftoffTime * w;
                state.postliftTime += cycle.postliftTime * w;
                state.prelandTime += cycle.prelandTime * w;
                state.strikeTime += cycle.strikeTime * w;
                state.landTime += cycle.landTime * w;
                x += w * (float)Math.Cos(2f * Pi * cycle.stanceTime);
                y += w * (float)Math.Sin(2f * Pi * cycle.stanceTime);
            }
            state.stanceTime = LocomotionUtil.Mod((float)Math.Atan2(y, x) / 2f / Pi, 1f);
        }
    }

    void UpdateCycleDuration()
    {
        CycleMotion[] all = rig.allMotions;
        float f = 0f, v = 0f;
        for (int i = 0; i < all.Length; i++)
        {
            float w = motionWeights[i];
            if (w <= 0f)
                continue;
            if (all[i].motionKind == 0)
                f += w / all[i].cycleDuration;
            v += w * all[i].cycleSpeed;
        }
        float d = maxCycleDuration;
        if (f > 0f)
            d = 1f / f;
        float r = 1f;
        if (speed != 0f)
            r = v * scale / speed;
        if (r > 0f)
            d *= r;
        float turning = Vector3.Project(tracker.rotation * tracker.smoothedAngularVelocity, bodyUp).magnitude;
        if (turning > 0f)
            d = Math.Min(maxTurnPerCycle / turning, d);
        float acceleration = LocomotionUtil.ProjectOntoPlane(tracker.smoothedAcceleration, bodyUp).magnitude;
        if (acceleration > 0f)
            d = Mathf.Clamp(maxSpeedChangePerCycle / acceleration, d / 2f, d);
        cycleDuration = Math.Min(d, maxCycleDuration);
        cycleDistance = cycleDuration * speed;
    }

    void AdvanceCycleTime()
    {
        if (parkIdleLegs && AllLegsParked())
            return;
        cycleTime = LocomotionUtil.Mod(cycleTime + Time.deltaTime / cycleDuration, 1f);
        CycleMotion[] walkingMotions = rig.cycleMotions;
        for (int k = 0; k < walkingMotions.Length; k++)
        {
            float offset = walkingMotions[k].cycleOffset;
            cycleMotionStates[k].normalizedTime =
                walkingMotions[k].GetType() == typeof(ReversedMotion) ? 1f - (cycleTime - offset) : cycleTime - offset;
        }
    }

    bool AllLegsParked()
    {
        foreach (LegStepState state in legStates)
            if (!state.parked)
                return false;
        return true;
    }

    void CopyToMirror()
    {
        if (mirror == null)
            return;
        AnimationMirror copier = mirror.GetComponent(typeof(AnimationMirror)) as AnimationMirror;
        copier.CopyAnimationStates();
    }

    public void ResetLegs()
    {
        bodyUp = transform.up;
        bodyForward = transform.forward;
        groundNormal = leanUp = targetUp = bodyUp;
        for (int leg = 0; leg < legStates.Length; leg++)
        {
            LegStepState state = legStates[leg];
            state.stepFromTime = Time.time - 0.01f;
            state.stepToTime = Time.time;
            Matrix4x4 m = GroundedFootMatrix(transform.TransformPoint(state.stancePosition / scale), transform.rotation,
                                             state.heelToetipVector, false);
            state.stepFromMatrix = state.stepToMatrix = m;
            state.stepFromPosition = state.stepToPosition = m.MultiplyPoint3x4(Vector3.zero);
        }
        cycleTime = 0f;
        cycleDuration = maxCycleDuration;
        cycleDistance = 0f;
    }

    public void Check(bool condition, string message)
    {
        if (!condition)
            Debug.LogError(message);
    }

    public void CheckNumber(float value, string message)
    {
        if (!LocomotionUtil.IsSaneNumber(value))
            Debug.LogError(message + BadNumberText + value);
    }

    public void CheckVector(Vector3 value, string message)
    {
        if (!LocomotionUtil.IsSaneNumber(value.x) || !LocomotionUtil.IsSaneNumber(value.y) || !LocomotionUtil.IsSaneNumber(value.z))
            Debug.LogError(message + BadNumberText + value);
    }

    public void CheckRotation(Quaternion value, string message)
    {
        if (!LocomotionUtil.IsSaneNumber(value.x) || !LocomotionUtil.IsSaneNumber(value.y) || !LocomotionUtil.IsSaneNumber(value.z) ||
            !LocomotionUtil.IsSaneNumber(value.w))
            Debug.LogError(message + BadNumberText + value);
    }
}
