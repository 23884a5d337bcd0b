using System;
using ZorvoEngine;

// A locomotion motion whose cycle is measured from its own clip: the clip is
// sampled on the character, and for every leg the stance, the contact times
// of heel and toe, the foot track and the travel per cycle are found.
[Serializable]
public partial class AnalyzedMotion : CycleMotion
{
    const float Pi = 3.1415927f;
    const int SampleCount = 50;

    static readonly SampleVector3Selector normalizedFootBaseSelector = GetNormalizedFootBase;

    public bool normalizePerLeg;
    public bool createReversed;

    [NonSerialized] public GameObject character;
    [NonSerialized] public LegRig legRig;
    [NonSerialized] public Material lineMaterial;
    [NonSerialized] public float scaledCycleSpeed;
    [NonSerialized] public Vector3 cycleBoundsMin;
    [NonSerialized] public Vector3 cycleBoundsMax;
    [NonSerialized] public int legCount;

    [NonSerialized] LegCycleData[] legCycles;
    [NonSerialized] int sampleCount;
    [NonSerialized] Vector3 direction;
    [NonSerialized] float distance;
    [NonSerialized] float duration;
    [NonSerialized] float speed;
    [NonSerialized] float offset;

    public override float cycleOffset { get { return offset; } set { offset = value; } }
    public override Vector3 cycleVelocity { get { return cycleDirection * cycleSpeed; } }
    public override float cycleSpeed { get { return speed; } }
    public override float cycleDuration { get { return duration; } }
    public override Vector3 cycleVector { get { return cycleDirection * cycleDistance; } }
    public override float cycleDistance { get { return distance; } }
    public override Vector3 cycleDirection { get { return direction; } }
    public override LegCycleData[] cycles { get { return legCycles; } }
    public override int samples { get { return sampleCount; } }

    public int GetIndexFromTime(float time)
    {
        return LocomotionUtil.Mod((int)((double)(time * sampleCount) + 0.5), sampleCount);
    }

    public float GetTimeFromIndex(int index)
    {
        return index / (float)sampleCount;
    }

    internal static float Trapezoid(float t, float start, float fullFrom, float fullTo, float end)
    {
        if (t <= start || t >= end)
            return 0f;
        if (t >= fullFrom && t <= fullTo)
            return 1f;
        if (t < fullFrom)
            return (t - start) / (fullFrom - start);
        return 1f - (t - fullTo) / (end - fullTo);
    }

    public float GetHeelLift(int leg, float time)
    {
        LegCycleData data = legCycles[leg];
        return Trapezoid(time, data.liftTime, data.postliftTime, data.prelandTime, data.landTime);
    }

    public float GetToeLift(int leg, float time)
    {
        LegCycleData data = legCycles[leg];
        return Trapezoid(time, data.liftTime, data.liftoffTime, data.strikeTime, data.landTime);
    }

    public static Vector3 GetNormalizedFootBase(LegCycleSample sample) { return sample.footBaseNormalized; }

    public static Vector3 GetFootBase(LegCycleSample sample) { return sample.footBase; }

    public static float GetBalance(LegCycleSample sample) { return sample.balance; }

    // Sample index and blend fraction at a cycle time counted from the stance; no wrap past the end.
    void LookupAtTime(int leg, float time, out int first, out int second, out float fraction)
    {
        float u = Mathf.Clamp01(time);
        int i = (int)(u * sampleCount);
        fraction = u * sampleCount - i;
        if (i >= sampleCount - 1)
        {
            i = sampleCount - 1;
            fraction = 0f;
        }
        first = LocomotionUtil.Mod(i + legCycles[leg].stanceIndex, sampleCount);
        second = LocomotionUtil.Mod(first + 1, sampleCount);
    }

    public Vector3 GetVector3AtTime(int leg, float time, SampleVector3Selector selector)
    {
        int first, second;
        float f;
        LookupAtTime(leg, time, out first, out second, out f);
        LegCycleSample[] s = legCycles[leg].samples;
        return selector(s[first]) * (1f - f) + selector(s[second]) * f;
    }

    public float GetFloatAtTime(int leg, float time, SampleFloatSelector selector)
    {
        int first, second;
        float f;
        LookupAtTime(leg, time, out first, out second, out f);
        LegCycleSample[] s = legCycles[leg].samples;
        return selector(s[first]) * (1f - f) + selector(s[second]) * f;
    }

    public override Vector3 GetFlightFootPosition(int leg, float flightTime, int phase)
    {
        if (motionKind != 0)
        {
            if (phase == 0)
                return Vector3.zero;
            if (phase == 1)
                return (0.5f - Mathf.Cos(Pi * flightTime) / 2f) * Vector3.forward;
            if (phase == 2)
                return Vector3.forward;
        }
        LegCycleData data = legCycles[leg];
        float c;
        if (phase == 0)
            c = Mathf.Lerp(0f, data.liftoffTime, flightTime);
        else if (phase == 1)
            c = Mathf.Lerp(data.liftoffTime, data.strikeTime, flightTime);
        else
            c = Mathf.Lerp(data.strikeTime, 1f, flightTime);
        return GetVector3AtTime(leg, c, normalizedFootBaseSelector);
    }

    public static float GetFootBalance(float heelElevation, float toetipElevation, float footLength)
    {
        return (float)Math.Atan((heelElevation - toetipElevation) / footLength * 20f) / Pi + 0.5f;
    }

    public static Vector3 GetHeelOffset(Transform ankle, Vector3 heelPoint, Transform toe, Vector3 toetipPoint,
                                        Vector3 heelToetipVector, Quaternion rotation)
    {
        Vector3 heel = ankle.localToWorldMatrix.MultiplyPoint(heelPoint);
        Vector3 toetip = toe.localToWorldMatrix.MultiplyPoint(toetipPoint);
        Quaternion inverse = Quaternion.Inverse(rotation);
        float balance = GetFootBalance((inverse * heel).y, (inverse * toetip).y, heelToetipVector.magnitude);
        return balance * (rotation * heelToetipVector + heel - toetip);
    }

    public static Vector3 GetAnklePosition(Transform ankle, Vector3 heelPoint, Transform toe, Vector3 toetipPoint,
                                           Vector3 heelToetipVector, Vector3 footBasePosition, Quaternion rotation)
    {
        return footBasePosition + GetHeelOffset(ankle, heelPoint, toe, toetipPoint, heelToetipVector, rotation) +
               ankle.localToWorldMatrix.MultiplyVector(-heelPoint);
    }

    static Vector3 Horizontal(Vector3 v)
    {
        return LocomotionUtil.ProjectOntoPlane(v, Vector3.up);
    }

    static float Sign(float x)
    {
        return x < 0f ? -1f : 1f;
    }

    // The first sample's horizontal middle farthest from a point; the point itself when none is away from it.
    Vector3 FarthestMiddle(LegCycleData data, Vector3 from)
    {
        Vector3 farthest = from;
        float best = 0f;
        for (int s = 0; s < sampleCount; s++)
        {
            Vector3 p = Horizontal(data.samples[s].middle);
            float d = (p - from).magnitude;
            if (d > best)
            {
                farthest = p;
                best = d;
            }
        }
        return farthest;
    }

    public void FindCycleAxis(int leg)
    {
        LegCycleData data = legCycles[leg];
        Vector3 center = Vector3.zero;
        for (int s = 0; s < sampleCount; s++)
            center += Horizontal(data.samples[s].middle);
        center /= sampleCount;
        data.cycleCenter = center;

        Vector3 far = FarthestMiddle(data, center);
        Vector3 opposite = FarthestMiddle(data, far);
        data.cycleDirection = (opposite - far).normalized;
        data.cycleExtent = (opposite - far).magnitude;
    }

    // Where the height curve of heel or toe tip bends most as the foot leaves (+1) or reaches (-1) the ground.
    public float FindFootContactTime(LegCycleData data, bool useToe, int searchDirection, float heightRange,
                                     float heightFactor)
    {
        float ground = legRig.groundHeight;
        float bestBend = 0f;
        int bestIndex = data.stanceIndex;
        for (int i = 0; i > -sampleCount && i < sampleCount; i += searchDirection)
        {
            int k0 = LocomotionUtil.Mod(data.stanceIndex + i - 5, sampleCount);
            int k1 = LocomotionUtil.Mod(data.stanceIndex + i, sampleCount);
            int k2 = LocomotionUtil.Mod(data.stanceIndex + i + 5, sampleCount);
            float a = useToe ? data.samples[k0].toetip.y : data.samples[k0].heel.y;
            float b = useToe ? data.samples[k1].toetip.y : data.samples[k1].heel.y;
            float c = useToe ? data.samples[k2].toetip.y : data.samples[k2].heel.y;
            float bend = (float)(Math.Atan((c - b) * 10f / heightRange) - Math.Atan((b - a) * 10f / heightRange));
            if (b > ground && bend > bestBend && Sign(c - a) == Sign(searchDirection))
            {
                bestBend = bend;
                bestIndex = k1;
            }
            if (b > ground + heightRange * heightFactor)
                break;
        }
        return LocomotionUtil.Mod(bestIndex - data.stanceIndex, sampleCount) / (float)sampleCount;
    }

    // Where the foot base stops moving steadily along the leg's track axis.
    public float FindStanceBoundaryTime(LegCycleData data, int searchDirection, float threshold)
    {
        int w = sampleCount / 5;
        float reference = 0f;
        for (int i = 0; i > -sampleCount && i < sampleCount; i += searchDirection)
        {
            int k0 = LocomotionUtil.Mod(i + data.stanceIndex - w, sampleCount);
            int k1 = LocomotionUtil.Mod(i + data.stanceIndex, sampleCount);
            int k2 = LocomotionUtil.Mod(i + data.stanceIndex + w, sampleCount);
            float d = Vector3.Dot(data.samples[k2].footBase, data.cycleDirection) -
                      Vector3.Dot(data.samples[k0].footBase, data.cycleDirection);
            if (i == 0)
                reference = d;
            if (Math.Abs((d - reference) / reference) > threshold)
                return LocomotionUtil.Mod(k1 - data.stanceIndex, sampleCount) / (float)sampleCount;
        }
        return LocomotionUtil.Mod(-0.01f * searchDirection, 1f);
    }

    public override void Analyze(GameObject character)
    {
        Debug.Log("Starting motion analysis");
        this.character = character;
        name = clip.name;
        sampleCount = SampleCount;

        legRig = character.GetComponent(typeof(LegRig)) as LegRig;
        legCount = legRig.legs.Length;
        legCycles = new LegCycleData[legCount];
        for (int leg = 0; leg < legCount; leg++)
        {
            LegCycleData data = new LegCycleData();
            data.samples = new LegCycleSample[sampleCount + 1];
            for (int s = 0; s <= sampleCount; s++)
                data.samples[s] = new LegCycleSample();
            data.debugTimes = new LegCycleDebugTimes();
            legCycles[leg] = data;
        }

        cycleBoundsMin = new Vector3(0f, 1000f, 1000f);
        cycleBoundsMax = new Vector3(0f, -1000f, -1000f);
        for (int leg = 0; leg < legCount; leg++)
            AnalyzeLeg(leg);

        distance = 0f;
        direction = Vector3.zero;
        for (int leg = 0; leg < legCount; leg++)
        {
            distance += legCycles[leg].cycleDistance;
            direction += legCycles[leg].cycleDirection;
            Debug.Log("Leg " + leg + " cycle direction " + legCycles[leg].cycleDirection + " distance " +
                      legCycles[leg].cycleDistance);
        }
        // A rig without legs travels nowhere rather than a NaN distance.
        if (legCount > 0)
        {
            direction /= legCount;
            distance /= legCount;
        }
        duration = clip.length;
        speed = cycleDistance / cycleDuration;
        Debug.Log("Motion cycle direction " + cycleDirection + " distance " + cycleDistance + " speed " + cycleSpeed);
        scaledCycleSpeed = cycleSpeed * character.transform.localScale.x;

        for (int leg = 0; leg < legCount; leg++)
            NormalizeFootTrack(leg);
        for (int leg = 0; leg < legCount; leg++)
            ExtendBoundsAlongCycle(leg);
        cycleBoundsMin.y = legRig.groundHeight;
    }

    void AnalyzeLeg(int leg)
    {
        LegDefinition definition = legRig.legs[leg];
        LegCycleData data = legCycles[leg];
        Transform root = character.transform;
        float heelMin = 1000f, heelMax = -1000f, toeMin = 1000f, toeMax = -1000f;
        for (int s = 0; s <= sampleCount; s++)
        {
            character.SampleAnimation(clip, s * 1f / sampleCount * clip.length);
            LegCycleSample sample = data.samples[s];
            sample.ankleMatrix = LocomotionUtil.RelativeMatrix(definition.ankle, root);
            sample.toeMatrix = LocomotionUtil.RelativeMatrix(definition.toe, root);
            sample.heel = sample.ankleMatrix.MultiplyPoint(definition.heelPoint);
            sample.toetip = sample.toeMatrix.MultiplyPoint(definition.toetipPoint);
            sample.middle = (sample.heel + sample.toetip) / 2f;
            sample.balance = GetFootBalance(sample.heel.y, sample.toetip.y, definition.footLength);
            heelMin = Math.Min(heelMin, sample.heel.y);
            heelMax = Math.Max(heelMax, sample.heel.y);
            toeMin = Math.Min(toeMin, sample.toetip.y);
            toeMax = Math.Max(toeMax, sample.toetip.y);
        }
        float heightRange = Math.Max(heelMax - heelMin, toeMax - toeMin);

        if (motionKind == 0)
        {
            FindCycleAxis(leg);
            float bestScore = float.PositiveInfinity;
            for (int s = 0; s <= sampleCount; s++)
            {
                LegCycleSample sample = data.samples[s];
                float score = Math.Max(sample.heel.y, sample.toetip.y) / heightRange +
                              Horizontal(sample.middle - data.cycleCenter).magnitude / data.cycleExtent;
                if (score < bestScore)
                {
                    bestScore = score;
                    data.stanceIndex = s;
                }
            }
        }
        else
        {
            data.cycleDirection = Vector3.forward;
            data.cycleExtent = 0f;
            data.stanceIndex = 0;
        }

        data.stanceTime = GetTimeFromIndex(data.stanceIndex);
        character.SampleAnimation(clip, data.stanceTime * clip.length);
        LegCycleSample stance = data.samples[data.stanceIndex];
        data.heelToetipVector = Horizontal(stance.toeMatrix.MultiplyPoint(definition.toetipPoint) -
                                           stance.ankleMatrix.MultiplyPoint(definition.heelPoint)).normalized *
                                definition.footLength;
        for (int s = 0; s <= sampleCount; s++)
        {
            LegCycleSample sample = data.samples[s];
            sample.footBase = sample.heel * (1f - sample.balance) + (sample.toetip - data.heelToetipVector) * sample.balance;
        }
        data.stancePosition = stance.footBase;
        data.stancePosition.y = legRig.groundHeight;

        if (motionKind == 0)
            FindContactTimes(data, heightRange);
        else
        {
            data.cycleDirection = Vector3.zero;
            data.cycleDistance = 0f;
        }
        cycleBoundsMax.y = Math.Max(cycleBoundsMax.y, Math.Max(heelMax, toeMax));
    }

    void FindContactTimes(LegCycleData data, float heightRange)
    {
        float heelLift = FindFootContactTime(data, false, 1, heightRange, 0.1f);
        float toeLift = FindFootContactTime(data, true, 1, heightRange, 0.1f);
        data.debugTimes.heelLiftCandidate = heelLift;
        data.debugTimes.toeLiftCandidate = toeLift;
        data.liftTime = Math.Min(heelLift, toeLift);
        data.liftoffTime = Math.Max(heelLift, toeLift);
        if (float.IsNaN(heelLift) || float.IsNaN(toeLift))
        {
            data.liftTime = toeLift;
            data.liftoffTime = heelLift;
        }

        float stanceEnd = FindStanceBoundaryTime(data, 1, 0.5f);
        data.debugTimes.stanceEndCandidate = stanceEnd;
        if (stanceEnd < data.liftoffTime)
        {
            data.liftoffTime = stanceEnd;
            if (data.liftoffTime < data.liftTime)
                data.liftTime = data.liftoffTime;
        }

        float heelStrike = FindFootContactTime(data, false, -1, heightRange, 0.1f);
        float toeStrike = FindFootContactTime(data, true, -1, heightRange, 0.1f);
        data.strikeTime = Math.Min(heelStrike, toeStrike);
        data.landTime = Math.Max(heelStrike, toeStrike);
        if (float.IsNaN(heelStrike) || float.IsNaN(toeStrike))
        {
            data.strikeTime = toeStrike;
            data.landTime = heelStrike;
        }

        float stanceStart = FindStanceBoundaryTime(data, -1, 0.5f);
        data.debugTimes.stanceStartCandidate = stanceStart;
        if (data.strikeTime < stanceStart)
        {
            data.strikeTime = stanceStart;
            if (data.landTime < data.strikeTime)
                data.landTime = data.strikeTime;
        }

        data.postliftTime = Math.Max(data.liftoffTime, data.liftTime + 0.2f);
        data.prelandTime = Math.Min(data.strikeTime, data.landTime - 0.2f);

        Vector3 travel = data.samples[GetIndexFromTime(LocomotionUtil.Mod(data.liftoffTime + data.stanceTime, 1f))].footBase -
                         data.samples[GetIndexFromTime(LocomotionUtil.Mod(data.strikeTime + data.stanceTime, 1f))].footBase;
        travel.y = 0f;
        data.cycleDistance = travel.magnitude / (data.liftoffTime - data.strikeTime + 1f);
        data.cycleDirection = -travel.normalized;
    }

    void NormalizeFootTrack(int leg)
    {
        LegCycleData data = legCycles[leg];
        float ground = legRig.groundHeight;
        if (motionKind != 0)
        {
            for (int j = 0; j < sampleCount; j++)
            {
                LegCycleSample sample = data.samples[LocomotionUtil.Mod(j + data.stanceIndex, sampleCount)];
                sample.footBaseNormalized = sample.footBase - data.stancePosition;
            }
            return;
        }
        for (int j = 0; j < sampleCount; j++)
        {
            LegCycleSample sample = data.samples[LocomotionUtil.Mod(j + data.stanceIndex, sampleCount)];
            float t = j / (float)sampleCount;
            Vector3 p = sample.footBase;
            if (normalizePerLeg)
            {
                p -= -data.cycleDistance * data.cycleDirection * (t - data.liftoffTime) +
                     data.samples[GetIndexFromTime(data.liftoffTime + data.stanceTime)].footBase;
                if (data.cycleDirection != Vector3.zero)
                    p = Quaternion.Inverse(Quaternion.LookRotation(data.cycleDirection, Vector3.up)) * p;
                p.z /= data.cycleDistance;
                if (t <= data.liftoffTime)
                    p.z = 0f;
                if (t >= data.strikeTime)
                    p.z = 1f;
            }
            else
            {
                p -= -cycleDistance * cycleDirection * t + data.samples[GetIndexFromTime(data.stanceTime)].footBase;
                if (data.cycleDirection != Vector3.zero)
                    p = Quaternion.Inverse(Quaternion.LookRotation(cycleDirection, Vector3.up)) * p;
                p.z /= cycleDistance;
            }
            p.y = sample.footBase.y - ground;
            sample.footBaseNormalized = p;
        }
        data.samples[sampleCount] = data.samples[0];
    }

    void ExtendBoundsAlongCycle(int leg)
    {
        LegCycleData data = legCycles[leg];
        float tip = Vector3.Dot(data.heelToetipVector, cycleDirection);
        for (int j = 0; j < sampleCount; j++)
        {
            float v = Vector3.Dot(data.samples[j].footBase, cycleDirection);
            cycleBoundsMin.z = Math.Min(cycleBoundsMin.z, Math.Min(v, v + tip));
            cycleBoundsMax.z = Math.Max(cycleBoundsMax.z, Math.Max(v, v + tip));
        }
    }
}
