using System;
using System.Collections.Generic;
using ZorvoEngine;

// Describes a legged character to the procedural step animation: its legs,
// the pose in which its feet stand on the ground and the motions it plays.
// Sets itself up on Awake, before any step animator of its object starts.
public class LegRig : MonoBehaviour
{
    const float Pi = 3.1415927f;
    public const string NotInitializedError = ": the leg rig has not been set up, its motions are not analysed";

    public AnimationClip referencePose;
    public Transform rootBone;
    public LegDefinition[] legs;
    public AnalyzedMotion[] motions;
    [NonSerialized] public CycleMotion[] reversedMotions;
    [NonSerialized] CycleMotion[] allMotionList;
    [NonSerialized] CycleMotion[] cycleMotionList;
    [NonSerialized] GaitGroup[] groupList;
    [NonSerialized] CycleMotion[] ungroupedMotionList;
    public float groundHeight;
    [NonSerialized] public bool initialized;
    [NonSerialized] Vector3 hipAverageLocal;
    [NonSerialized] Vector3 hipAverageGroundLocal;

    public Vector3 hipAverage { get { return hipAverageLocal; } }
    public Vector3 hipAverageGround { get { return hipAverageGroundLocal; } }
    public CycleMotion[] allMotions { get { return allMotionList; } }
    public CycleMotion[] cycleMotions { get { return cycleMotionList; } }
    public GaitGroup[] groups { get { return groupList; } }
    public CycleMotion[] ungroupedMotions { get { return ungroupedMotionList; } }

    void Awake()
    {
        SetUpLegs();
        AnalyzeMotions();
        BuildGaitGroups();
    }

    public Transform[] BuildChain(Transform top, Transform bottom)
    {
        int count = 1;
        for (Transform t = bottom; t != top; t = t.parent)
            count++;
        Transform[] chain = new Transform[count];
        Transform bone = bottom;
        for (int i = count - 1; i >= 0; i--)
        {
            chain[i] = bone;
            bone = bone.parent;
        }
        return chain;
    }

    public void SetUpLegs()
    {
        initialized = false;
        Debug.Log("Setting up the legs of " + gameObject.name + " for the step animation");
        if (rootBone == null)
        {
            if (legs[0].hip == null)
            {
                Debug.LogError(name + ": the first leg has no hip, so no root bone can be found", this);
                return;
            }
            rootBone = legs[0].hip;
            while (rootBone.parent != transform)
                rootBone = rootBone.parent;
        }

        Vector3 sum = Vector3.zero;
        for (int leg = 0; leg < legs.Length; leg++)
        {
            LegDefinition definition = legs[leg];
            if (definition.toe == null)
                definition.toe = definition.ankle;
            definition.legChain = BuildChain(definition.hip, definition.ankle);
            definition.footChain = BuildChain(definition.ankle, definition.toe);
            float length = 0f;
            for (int i = 0; i + 1 < definition.legChain.Length; i++)
                length += (transform.InverseTransformPoint(definition.legChain[i + 1].position) -
                           transform.InverseTransformPoint(definition.legChain[i].position)).magnitude;
            definition.legLength = length;
            sum += transform.InverseTransformPoint(definition.legChain[0].position);
            ComputeFootPoints(leg);
        }
        hipAverageLocal = sum / legs.Length;
        hipAverageGroundLocal = hipAverageLocal;
        hipAverageGroundLocal.y = groundHeight;
    }

    public void ComputeFootPoints(int leg)
    {
        LegDefinition definition = legs[leg];
        gameObject.SampleAnimation(referencePose, 0f);
        Vector3 hue = Quaternion.AngleAxis(leg * 360f / legs.Length, Vector3.one) * Vector3.right;
        definition.debugColor = new Color(hue.x, hue.y, hue.z, 1f);

        Matrix4x4 ankleMatrix = LocomotionUtil.RelativeMatrix(definition.ankle, transform);
        Matrix4x4 toeMatrix = LocomotionUtil.RelativeMatrix(definition.toe, transform);
        Vector3 ankleOrigin = ankleMatrix.MultiplyPoint(Vector3.zero);
        Vector3 toeOrigin = toeMatrix.MultiplyPoint(Vector3.zero);
        Vector3 a = ankleOrigin;
        a.y = groundHeight;
        Vector3 t = toeOrigin;
        t.y = groundHeight;
        Vector3 middle = (a + t) / 2f;
        Vector3 forward;
        if (toeOrigin != ankleOrigin)
            forward = (t - a).normalized;
        else
        {
            forward = ankleMatrix.MultiplyVector(definition.ankle.localPosition);
            forward.y = 0f;
            forward = forward.normalized;
        }
        Vector3 side = Vector3.Cross(Vector3.up, forward);
        Vector3 heel = middle + forward * (-definition.footLength / 2f + definition.footOffsetForward) +
                       side * definition.footOffsetSideways;
        // From the bone itself, not from its point on the ground: the contact points lie on the ground.
        definition.heelPoint = ankleMatrix.inverse.MultiplyVector(heel - ankleOrigin);
        Vector3 tip = middle + forward * (definition.footLength / 2f + definition.footOffsetForward) +
                      side * definition.footOffsetSideways;
        definition.toetipPoint = toeMatrix.inverse.MultiplyVector(tip - toeOrigin);
    }

    public void AnalyzeMotions()
    {
        List<CycleMotion> reversed = new List<CycleMotion>();
        for (int i = 0; i < motions.Length; i++)
        {
            AnalyzedMotion motion = motions[i];
            Debug.Log("Analysing motion " + i + ": " + motion.name);
            motion.Analyze(gameObject);
            if (!motion.createReversed)
                continue;
            ReversedMotion copy = new ReversedMotion();
            copy.sourceMotion = motion;
            copy.Analyze(gameObject);
            reversed.Add(copy);
        }
        reversedMotions = reversed.ToArray();
        gameObject.SampleAnimation(referencePose, 0f);
        initialized = true;
        Debug.Log("Motions of " + name + " analysed");
    }

    public void BuildGaitGroups()
    {
        if (!initialized)
        {
            Debug.LogError(name + NotInitializedError, this);
            return;
        }
        allMotionList = new CycleMotion[motions.Length + reversedMotions.Length];
        motions.CopyTo(allMotionList, 0);
        reversedMotions.CopyTo(allMotionList, motions.Length);

        int walking = 0;
        foreach (CycleMotion motion in allMotionList)
            if (motion.motionKind == 0)
                walking++;
        cycleMotionList = new CycleMotion[walking];
        walking = 0;
        foreach (CycleMotion motion in allMotionList)
            if (motion.motionKind == 0)
                cycleMotionList[walking++] = motion;

        List<string> names = new List<string>();
        List<List<CycleMotion>> members = new List<List<CycleMotion>>();
        List<CycleMotion> ungrouped = new List<CycleMotion>();
        foreach (CycleMotion motion in allMotionList)
        {
            if (motion.groupName == "")
            {
                ungrouped.Add(motion);
                continue;
            }
            int group = names.IndexOf(motion.groupName);
            if (group < 0)
            {
                group = names.Count;
                names.Add(motion.groupName);
                members.Add(new List<CycleMotion>());
            }
            members[group].Add(motion);
        }
        ungroupedMotionList = ungrouped.ToArray();
        groupList = new GaitGroup[names.Count];
        for (int g = 0; g < groupList.Length; g++)
        {
            GaitGroup group = new GaitGroup();
            group.name = names[g];
            group.motions = members[g].ToArray();
            float[][] points = new float[group.motions.Length][];
            for (int j = 0; j < points.Length; j++)
            {
                Vector3 v = group.motions[j].cycleVelocity;
                points[j] = new float[] { v.x, v.y, v.z };
            }
            group.interpolator = new PolarBlendInterpolator(points);
            groupList[g] = group;
        }
        SynchronizeCycleOffsets();
    }

    static Vector2 OnCircle(float time)
    {
        return new Vector2(Mathf.Cos(2f * Pi * time), Mathf.Sin(2f * Pi * time));
    }

    // The change from a to its new place on the circle, the shorter way round.
    static float CircleShift(Vector2 moved, float before)
    {
        float after = LocomotionUtil.Mod(Mathf.Atan2(moved.y, moved.x) / 2f / Pi, 1f);
        float shift = LocomotionUtil.Mod(after - before, 1f);
        return shift > 0.5f ? shift - 1f : shift;
    }

    public void SynchronizeCycleOffsets()
    {
        int n = cycleMotionList.Length;
        float[] offsets = new float[n];
        float[] adjust = new float[n];
        int pairs = (n * n - n) / 2;
        for (int iteration = 0; iteration < 100; iteration++)
        {
            for (int k = 0; k < n; k++)
                adjust[k] = 0f;
            for (int a = 1; a < n; a++)
                for (int b = 0; b < a; b++)
                    for (int leg = 0; leg < legs.Length; leg++)
                    {
                        float ta = cycleMotionList[a].cycles[leg].stanceTime + offsets[a];
                        float tb = cycleMotionList[b].cycles[leg].stanceTime + offsets[b];
                        Vector2 pa = OnCircle(ta);
                        Vector2 pb = OnCircle(tb);
                        Vector2 e = pb - pa;
                        adjust[a] += CircleShift(pa + e * 0.1f, ta) * 5f / pairs;
                        adjust[b] += CircleShift(pb - e * 0.1f, tb) * 5f / pairs;
                    }
            float largest = 0f;
            for (int k = 0; k < n; k++)
            {
                offsets[k] += adjust[k];
                largest = Math.Max(largest, Math.Abs(adjust[k]));
            }
            if (largest < 0.0001f)
                break;
        }
        for (int k = 0; k < n; k++)
        {
            CycleMotion motion = cycleMotionList[k];
            motion.cycleOffset = offsets[k];
            for (int leg = 0; leg < legs.Length; leg++)
                motion.cycles[leg].stanceTime = LocomotionUtil.Mod(motion.cycles[leg].stanceTime + offsets[k], 1f);
        }
    }
}
