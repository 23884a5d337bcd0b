using System;
using ZorvoEngine;

// Sits on the walking character beside its leg rig. Once the rig has set
// itself up, prints what it found: the bones, legs and foot points, every
// motion's cycle with each leg's times, and the gait groups.
public class MotionAnalysisReport : MonoBehaviour
{
    static string F(float v) { return v.ToString("0.#####"); }

    static string V(Vector3 v) { return F(v.x) + " " + F(v.y) + " " + F(v.z); }

    // A rig without legs: its own set-up fails on the missing first leg; an analysis over it travels nowhere.
    static void ReportLeglessAnalysis(AnimationClip clip)
    {
        GameObject empty = new GameObject("Legless");
        LegRig rig = empty.AddComponent(typeof(LegRig)) as LegRig;
        rig.legs = new LegDefinition[0];
        AnalyzedMotion motion = new AnalyzedMotion();
        motion.clip = clip;
        motion.Analyze(empty);
        Console.WriteLine("legless cycles " + motion.cycles.Length + " distance " + F(motion.cycleDistance) +
                          " direction " + V(motion.cycleDirection) + " speed " + F(motion.cycleSpeed));
    }

    void Start()
    {
        LegRig rig = GetComponent(typeof(LegRig)) as LegRig;
        Console.WriteLine("rig initialized " + rig.initialized + " root " + rig.rootBone.name + " hips " +
                          V(rig.hipAverage) + " ground " + V(rig.hipAverageGround));
        for (int i = 0; i < rig.legs.Length; i++)
        {
            LegDefinition leg = rig.legs[i];
            Console.WriteLine("leg " + i + " chain " + leg.legChain.Length + " " + leg.legChain[0].name + " " +
                              leg.legChain[leg.legChain.Length - 1].name + " foot " + leg.footChain.Length +
                              " length " + F(leg.legLength) + " colour " + F(leg.debugColor.r) + " " +
                              F(leg.debugColor.g) + " " + F(leg.debugColor.b) + " heel " +
                              V(leg.ankle.TransformPoint(leg.heelPoint)) + " tip " +
                              V(leg.toe.TransformPoint(leg.toetipPoint)));
        }
        foreach (CycleMotion motion in rig.allMotions)
        {
            Console.WriteLine("motion " + motion.name + " kind " + motion.motionKind + " group '" + motion.groupName +
                              "' samples " + motion.samples + " duration " + F(motion.cycleDuration) + " distance " +
                              F(motion.cycleDistance) + " speed " + F(motion.cycleSpeed) + " direction " +
                              V(motion.cycleDirection) + " offset " + F(motion.cycleOffset));
            for (int i = 0; i < motion.cycles.Length; i++)
            {
                LegCycleData c = motion.cycles[i];
                string candidates = c.debugTimes == null ? "none" :
                    F(c.debugTimes.heelLiftCandidate) + " " + F(c.debugTimes.toeLiftCandidate);
                Console.WriteLine("cycle " + motion.name + " leg " + i + " stance " + F(c.stanceTime) + " lift " +
                                  F(c.liftTime) + " liftoff " + F(c.liftoffTime) + " postlift " + F(c.postliftTime) +
                                  " preland " + F(c.prelandTime) + " strike " + F(c.strikeTime) + " land " +
                                  F(c.landTime) + " distance " + F(c.cycleDistance) + " candidates " + candidates);
            }
        }
        AnalyzedMotion walk = rig.motions[0];
        LegCycleData left = walk.cycles[0];
        Console.WriteLine("index 0.999 " + walk.GetIndexFromTime(0.999f) + " -0.005 " + walk.GetIndexFromTime(-0.005f) +
                          " 0.51 " + walk.GetIndexFromTime(0.51f) + " time 7 " + F(walk.GetTimeFromIndex(7)));
        Console.WriteLine("lifts at lift " + F(walk.GetHeelLift(0, left.liftTime)) + " " + F(walk.GetToeLift(0, left.liftTime)) +
                          " at land " + F(walk.GetHeelLift(0, left.landTime)) + " " + F(walk.GetToeLift(0, left.landTime)) +
                          " mid-flight " + F(walk.GetHeelLift(0, (left.postliftTime + left.prelandTime) / 2f)));
        SampleVector3Selector normalized = AnalyzedMotion.GetNormalizedFootBase;
        Vector3 atEnd = walk.GetVector3AtTime(0, 1f, normalized);
        Vector3 lastSample = left.samples[LocomotionUtil.Mod(49 + left.stanceIndex, 50)].footBaseNormalized;
        Vector3 atStart = walk.GetVector3AtTime(0, 0f, normalized);
        Console.WriteLine("lookup end " + (atEnd == lastSample) + " start " +
                          (atStart == left.samples[left.stanceIndex].footBaseNormalized) + " shared end " +
                          (left.samples[50] == left.samples[0]));
        Vector3 liftOff = walk.GetFlightFootPosition(0, 0f, 1);
        Vector3 landing = walk.GetFlightFootPosition(0, 1f, 1);
        Console.WriteLine("flight from " + V(liftOff) + " to " + V(landing));
        CycleMotion back = rig.reversedMotions[0];
        Vector3 source = walk.GetFlightFootPosition(1, 0.75f, 2);
        Vector3 mirrored = back.GetFlightFootPosition(1, 0.25f, 0);
        Console.WriteLine("reversed flight " + (mirrored == new Vector3(-source.x, source.y, 1f - source.z)) +
                          " velocity " + (back.cycleVelocity == -walk.cycleVelocity) + " vector " +
                          (back.cycleVector == -walk.cycleVector) + " samples " + back.samples);
        AnalyzedMotion idle = rig.motions[1];
        Console.WriteLine("idle flight " + V(idle.GetFlightFootPosition(0, 0.5f, 0)) + " " +
                          V(idle.GetFlightFootPosition(0, 0.5f, 1)) + " " + V(idle.GetFlightFootPosition(0, 0.5f, 2)) +
                          " bounds " + F(idle.cycleBoundsMin.z) + " " + F(idle.cycleBoundsMax.z));
        ReportLeglessAnalysis(walk.clip);
        foreach (GaitGroup group in rig.groups)
            Console.WriteLine("group " + group.name + " motions " + group.motions.Length);
        Console.WriteLine("ungrouped " + rig.ungroupedMotions.Length + " walking " + rig.cycleMotions.Length);
    }
}
