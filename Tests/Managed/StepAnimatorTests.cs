using ZorvoEngine;

namespace ZorvoTests
{
    public static class StepAnimatorTests
    {
        // The flight weight with contact times 0.1, 0.3, 0.7, 0.9 (lift, postlift, preland, land).
        public static void TheFlightWeightRisesAfterTheLiftAndFallsBeforeTheLanding()
        {
            LegStepState state = new LegStepState();
            state.liftTime = 0.1f;
            state.postliftTime = 0.3f;
            state.prelandTime = 0.7f;
            state.landTime = 0.9f;
            float[,] cases = { { 0f, 0f }, { 0.1f, 0f }, { 0.2f, 0.5f }, { 0.3f, 1f }, { 0.5f, 1f },
                               { 0.7f, 1f }, { 0.8f, 0.5f }, { 0.9f, 0f }, { 1f, 0f } };
            for (int i = 0; i < cases.GetLength(0); i++)
                MathCheck.Near(cases[i, 1], state.GetFlightWeight(cases[i, 0]), 1e-5f, "flight weight at " + cases[i, 0]);
        }
    }
}
