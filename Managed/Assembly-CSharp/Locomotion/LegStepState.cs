using System.Collections.Generic;
using ZorvoEngine;

// One leg's step of the step animator: where the step started and will land,
// when, how far the leg is through its cycle, and this frame's foot goal.
public class LegStepState
{
    public Vector3 stepFromPosition;
    public Vector3 stepToPosition;
    public Vector3 stepToGoal;
    public Matrix4x4 stepFromMatrix;
    public Matrix4x4 stepToMatrix;
    public float stepFromTime;
    public float stepToTime;
    public int stepCount;
    public float cycleTime = 1f;
    public float rawCycleTime = 0.9f;
    public Vector3 hipPosition;
    public Vector3 anklePosition;
    public Vector3 footBasePosition;
    public Quaternion footRotation;
    public Vector3 ankleTarget;
    public float stanceTime;
    public float liftTime = 0.1f;
    public float liftoffTime = 0.2f;
    public float postliftTime = 0.3f;
    public float prelandTime = 0.7f;
    public float strikeTime = 0.8f;
    public float landTime = 0.9f;
    public int stepPhase;
    public bool parked;
    public Vector3 stancePosition;
    public Vector3 heelToetipVector;
    public List<string> stepNotes = new List<string>();

    // How far the foot is off the ground at time t: 0 in stance, 1 in mid-flight.
    public float GetFlightWeight(float t)
    {
        return AnalyzedMotion.Trapezoid(t, liftTime, postliftTime, prelandTime, landTime);
    }
}
