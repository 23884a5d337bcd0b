using System;
using ZorvoEngine;

// Walks its character straight ahead through a controller motor and
// watches the step animator: per frame and leg whether the foot is in stance,
// the foothold it should stand on, the foot base the posed leg reaches, and
// the ground under the heel. From the watch frame on this script runs the
// animator's stages itself, in the same engine messages, and sums what each
// call adds to the managed heap (the engine's own per-frame GUI dispatch is
// left out that way), the blending apart from the rest. The debug displays come on for the last frames.
public class StepWalkCheck : MonoBehaviour
{
    const int FrameLimit = 400;
    const int WatchFrom = 120;
    const int WatchTo = 320;
    const int DisplaysFrom = 330;
    const int Fields = 11;

    StepAnimator animator;
    MotorBase motor;
    float[] data = new float[FrameLimit * 2 * Fields];
    float[] times = new float[FrameLimit];
    int[] footsteps = new int[4];
    int frame;
    long memoryGrowth;
    long blendGrowth;

    // Added here so that they start with their own defaults.
    void Awake()
    {
        // The frames are counted and the last one drawn where the walk ends: each frame is a thirtieth of a
        // second of game time, however long it takes.
        Time.captureFramerate = 30;
        gameObject.AddComponent(typeof(MotionTracker));
        motor = (MotorBase)gameObject.AddComponent(typeof(ControllerMotor));
        animator = (StepAnimator)gameObject.AddComponent(typeof(StepAnimator));
    }

    bool driving;

    void Update()
    {
        motor.SetFirstDirectionClamped(new Vector3(0f, 0f, 0.3f));
        motor.SetSecondDirectionClamped(new Vector3(0f, 0f, 1f));
        if (frame == WatchFrom && !driving)
        {
            driving = true;
            animator.enabled = false;
        }
        if (!driving)
            return;
        long before = GC.GetTotalMemory(false);
        animator.BlendUpdate();
        if (frame < WatchTo)
            blendGrowth += GC.GetTotalMemory(false) - before;
    }

    void FixedUpdate()
    {
        if (!driving)
            return;
        long before = GC.GetTotalMemory(false);
        animator.FixedStep();
        Count(before);
    }

    void LateUpdate()
    {
        if (!driving)
            return;
        long before = GC.GetTotalMemory(false);
        animator.PoseUpdate();
        Count(before);
    }

    void OnGUI()
    {
        if (driving)
            animator.ShowStateWeights();
    }

    void Count(long before)
    {
        if (frame < WatchTo)
            memoryGrowth += GC.GetTotalMemory(false) - before;
    }

    void OnFootLift() { footsteps[0]++; }
    void OnFootLiftoff() { footsteps[1]++; }
    void OnFootStrike() { footsteps[2]++; }
    void OnFootLand() { footsteps[3]++; }

    void OnRenderObject()
    {
        if (frame >= FrameLimit)
            return;
        if (driving)
        {
            long before = GC.GetTotalMemory(false);
            animator.RenderDebug();
            Count(before);
        }
        times[frame] = Time.time;
        for (int leg = 0; leg < 2; leg++)
            Record(leg, frame * 2 * Fields + leg * Fields);
        frame++;
        if (frame == DisplaysFrom)
            animator.drawFootMarkers = animator.drawVelocityPlot = animator.drawStepDial = animator.showStateWeights = true;
        if (frame == DisplaysFrom + 20)
            Report();
    }

    void Record(int leg, int at)
    {
        LegDefinition definition = animator.legs[leg];
        LegStepState state = animator.legStates[leg];
        float c = state.cycleTime;
        bool stance = animator.active && state.GetFlightWeight(c) == 0f;
        Vector3 foothold = c < state.liftTime ? state.stepFromPosition : state.stepToPosition;
        Vector3 heel = definition.ankle.TransformPoint(definition.heelPoint);
        Vector3 reached = heel - AnalyzedMotion.GetHeelOffset(definition.ankle, definition.heelPoint, definition.toe,
                                                              definition.toetipPoint, state.heelToetipVector, state.footRotation);
        RaycastHit hit;
        float ground = Physics.Raycast(heel + Vector3.up, -Vector3.up, out hit, 3f, 1) ? hit.point.y : float.NaN;
        data[at] = stance ? 1f : 0f;
        data[at + 1] = foothold.x;
        data[at + 2] = foothold.y;
        data[at + 3] = foothold.z;
        data[at + 4] = reached.x;
        data[at + 5] = reached.y;
        data[at + 6] = reached.z;
        data[at + 7] = heel.x;
        data[at + 8] = heel.y;
        data[at + 9] = heel.z;
        data[at + 10] = ground;
    }

    static string F(float v)
    {
        return v.ToString("R");
    }

    void Report()
    {
        for (int f = 0; f < frame; f++)
            for (int leg = 0; leg < 2; leg++)
            {
                int at = f * 2 * Fields + leg * Fields;
                Console.WriteLine("step t " + F(times[f]) + " leg " + leg + " stance " + (int)data[at] + " foothold " +
                                  F(data[at + 1]) + " " + F(data[at + 2]) + " " + F(data[at + 3]) + " reached " +
                                  F(data[at + 4]) + " " + F(data[at + 5]) + " " + F(data[at + 6]) + " heel " + F(data[at + 7]) +
                                  " " + F(data[at + 8]) + " " + F(data[at + 9]) + " ground " + F(data[at + 10]));
            }
        Console.WriteLine("footsteps lift " + footsteps[0] + " liftoff " + footsteps[1] + " strike " + footsteps[2] + " land " +
                          footsteps[3]);
        Console.WriteLine("step memory grew " + memoryGrowth + " in the pose stage and " + blendGrowth + " in blending over " +
                          (WatchTo - WatchFrom) + " frames");
        Vector3 p = transform.position;
        Console.WriteLine("walker at " + F(p.x) + " " + F(p.y) + " " + F(p.z) + " active " + animator.active);
        Application.Quit();
    }
}
