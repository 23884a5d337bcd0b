using System;
using ZorvoEngine;

// One looping locomotion clip and the cycle properties the procedural leg
// animation reads from it. Motions of one group name are blended together;
// the group's animation state carries that name.
[Serializable]
public abstract class CycleMotion
{
    // Also the name of the locomotion state the jump and idle animator plays.
    public const string DefaultGroupName = "locomotion";

    public string name;
    public AnimationClip clip;
    public string groupName;
    // 0: a walking cycle; anything else stands still.
    public int motionKind;

    public CycleMotion()
    {
        groupName = DefaultGroupName;
    }

    public abstract void Analyze(GameObject character);
    public abstract float cycleOffset { get; set; }
    public abstract Vector3 GetFlightFootPosition(int leg, float flightTime, int phase);
    public abstract Vector3 cycleVelocity { get; }
    public abstract float cycleSpeed { get; }
    public abstract float cycleDuration { get; }
    public abstract Vector3 cycleVector { get; }
    public abstract float cycleDistance { get; }
    public abstract Vector3 cycleDirection { get; }
    public abstract LegCycleData[] cycles { get; }
    public abstract int samples { get; }
}
