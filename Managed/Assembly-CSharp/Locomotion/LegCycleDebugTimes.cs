// The raw results of the contact-time searches of one leg's analysis.
public class LegCycleDebugTimes
{
    public float toeLiftCandidate;
    public float unusedLiftCandidate;
    public float heelLiftCandidate;
    public float unusedLandCandidate;
    public float stanceEndCandidate;
    public float stanceStartCandidate;
}
