using ZorvoEngine;

// Another analysed motion played backwards: cycle times mirrored, the
// direction of travel reversed, everything else read from the source motion.
public class ReversedMotion : CycleMotion
{
    const string NameSuffix = " (reversed)";

    public CycleMotion sourceMotion;

    LegCycleData[] legCycles;
    float offset;

    public override void Analyze(GameObject character)
    {
        clip = sourceMotion.clip;
        name = clip.name + NameSuffix;
        motionKind = sourceMotion.motionKind;
        groupName = sourceMotion.groupName;

        LegRig rig = character.GetComponent(typeof(LegRig)) as LegRig;
        int legCount = rig.legs.Length;
        legCycles = new LegCycleData[legCount];
        for (int i = 0; i < legCount; i++)
        {
            LegCycleData o = sourceMotion.cycles[i];
            LegCycleData data = new LegCycleData();
            data.cycleCenter = o.cycleCenter;
            data.cycleExtent = o.cycleExtent;
            data.cycleDirection = -o.cycleDirection;
            data.stanceTime = 1f - o.stanceTime;
            data.liftTime = 1f - o.landTime;
            data.liftoffTime = 1f - o.strikeTime;
            data.postliftTime = 1f - o.prelandTime;
            data.prelandTime = 1f - o.postliftTime;
            data.strikeTime = 1f - o.liftoffTime;
            data.landTime = 1f - o.liftTime;
            data.cycleDistance = o.cycleDistance;
            data.stancePosition = o.stancePosition;
            data.heelToetipVector = o.heelToetipVector;
            legCycles[i] = data;
        }
    }

    public override float cycleOffset { get { return offset; } set { offset = value; } }

    // Lift-off and landing phases swap; the foot is mirrored sideways and runs back along the cycle.
    public override Vector3 GetFlightFootPosition(int leg, float flightTime, int phase)
    {
        Vector3 v = sourceMotion.GetFlightFootPosition(leg, 1f - flightTime, 2 - phase);
        return new Vector3(-v.x, v.y, 1f - v.z);
    }

    public override Vector3 cycleVelocity { get { return -sourceMotion.cycleVelocity; } }
    public override float cycleSpeed { get { return sourceMotion.cycleSpeed; } }
    public override float cycleDuration { get { return sourceMotion.cycleDuration; } }
    public override Vector3 cycleVector { get { return -sourceMotion.cycleVector; } }
    public override float cycleDistance { get { return sourceMotion.cycleDistance; } }
    public override Vector3 cycleDirection { get { return -sourceMotion.cycleDirection; } }
    public override LegCycleData[] cycles { get { return legCycles; } }
    public override int samples { get { return sourceMotion.samples; } }
}
