using ZorvoEngine;

namespace ZorvoTests
{
    // Run with the time manager stepping 1/50 s per frame.
    public static class SmoothedVectorTests
    {
        const float FrameTime = 0.02f;

        public static void ResetJumpsToTheTarget()
        {
            SmoothedVector smoothed = new SmoothedVector(0.5f);
            smoothed.Step(new Vector3(5f, 5f, 5f), 0.1f);
            Vector3 result = smoothed.Step(new Vector3(1f, 2f, 3f), 0.1f, true);
            MathCheck.Near(new Vector3(1f, 2f, 3f), result, 0f, "returned value");
            MathCheck.Near(new Vector3(1f, 2f, 3f), smoothed.value, 0f, "value");
            MathCheck.Near(Vector3.zero, smoothed.velocity, 0f, "velocity");
        }

        public static void VelocityEasesTowardThePredictedGap()
        {
            MathCheck.Near(FrameTime, Time.deltaTime, 1e-6f, "frame time set up by the host");

            // Smoothing no longer than the step: t is 1 and the velocity is the whole predicted gap:
            // target (1,0,0) + its velocity (5,0,0) * prediction 2 - value (0,0,0).
            SmoothedVector quick = new SmoothedVector(0.1f, 2f);
            quick.Step(Vector3.zero, 0.1f, true);
            Vector3 value = quick.Step(new Vector3(1f, 0f, 0f), 0.2f);
            MathCheck.Near(new Vector3(11f, 0f, 0f), quick.velocity, 1e-5f, "predicted gap");
            MathCheck.Near(new Vector3(11f * FrameTime, 0f, 0f), value, 1e-6f, "advanced by the frame time, not the step's time");

            // t = 0.1 / 0.4: a quarter of the way from the old velocity (zero) to the gap
            // (3 + 10 - 2); then a quarter of the way from there to the next gap.
            SmoothedVector slow = new SmoothedVector(0.4f);
            slow.Step(new Vector3(0f, 2f, 0f), 0.1f, true);
            slow.Step(new Vector3(0f, 3f, 0f), 0.1f);
            MathCheck.Near(new Vector3(0f, 2.75f, 0f), slow.velocity, 1e-5f, "first eased velocity");
            MathCheck.Near(new Vector3(0f, 2f + 2.75f * FrameTime, 0f), slow.value, 1e-5f, "first value");
            slow.Step(new Vector3(0f, 3f, 0f), 0.1f);
            float gap = 3f - (2f + 2.75f * FrameTime);
            float eased = 2.75f * 0.75f + gap * 0.25f;
            MathCheck.Near(new Vector3(0f, eased, 0f), slow.velocity, 1e-5f, "target at rest: no predicted motion");
        }

        public static void AZeroTimeStepLeavesItAlone()
        {
            SmoothedVector smoothed = new SmoothedVector(0.2f);
            smoothed.Step(new Vector3(1f, 1f, 1f), 0.1f, true);
            Vector3 result = smoothed.Step(new Vector3(4f, 1f, 1f), 0f);
            MathCheck.Near(new Vector3(1f, 1f, 1f), result, 0f, "value after a zero step");
            MathCheck.Near(Vector3.zero, smoothed.velocity, 0f, "velocity after a zero step");
            // The move is still seen by the next timed step: (4-1)/0.2 = 15 per second, t = 1.
            smoothed.Step(new Vector3(4f, 1f, 1f), 0.2f);
            MathCheck.Near(new Vector3(3f + 15f, 0f, 0f), smoothed.velocity, 1e-4f, "next step sees the whole move");
        }
    }
}
