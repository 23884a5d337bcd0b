using ZorvoEngine;

// One leg's share of an analysed cycle. Times from liftTime on count from
// the stance, the moment the foot is planted under the body.
public class LegCycleData
{
    public LegCycleSample[] samples;
    public LegCycleDebugTimes debugTimes;
    public Vector3 cycleCenter;
    public float cycleExtent;
    public Vector3 cycleDirection;
    public float stanceTime;
    public float liftTime;
    public float liftoffTime;
    public float postliftTime;
    public float prelandTime;
    public float strikeTime;
    public float landTime;
    public float cycleDistance;
    public Vector3 stancePosition;
    public Vector3 heelToetipVector;
    public int stanceIndex;
}
