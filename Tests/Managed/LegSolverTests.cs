using ZorvoEngine;

namespace ZorvoTests
{
    public static class LegSolverTests
    {
        static readonly Vector3 Hip = new Vector3(1f, 2f, 3f);

        public static void TheKneeStandsOnTheSideOfTheHint()
        {
            TwoBoneLegSolver solver = new TwoBoneLegSolver();
            // Upper and lower 1, target 1.5 below the hip: a = 0.75, h = sqrt(1 - 0.5625).
            Vector3 knee = solver.PlaceKnee(Hip, Hip + new Vector3(0f, -1.5f, 0f), 1f, 1f, new Vector3(0f, 0f, 3f));
            MathCheck.Near(Hip + new Vector3(0f, -0.75f, 0.661438f), knee, 1e-5f, "reachable target");
            // The hint's part along the hip-target line does not count.
            Vector3 slanted = solver.PlaceKnee(Hip, Hip + new Vector3(0f, -1.5f, 0f), 1f, 1f, new Vector3(0f, -5f, 1f));
            MathCheck.Near(knee, slanted, 1e-5f, "slanted hint");
        }

        public static void ATargetOutOfReachIsMovedAlongTheLine()
        {
            TwoBoneLegSolver solver = new TwoBoneLegSolver();
            Vector3 hint = new Vector3(1f, 0f, 0f);
            // Five away: placed as for 1.998, nearly straight.
            Vector3 far = solver.PlaceKnee(Hip, Hip + new Vector3(0f, 0f, 5f), 1f, 1f, hint);
            float a = 0.999f;
            MathCheck.Near(Hip + new Vector3(Mathf.Sqrt(1f - a * a), 0f, a), far, 1e-4f, "too far");
            // Nearer than the difference of the bones: pushed out to 1.001 of it.
            Vector3 near = solver.PlaceKnee(Hip, Hip + new Vector3(0f, 0f, 0.1f), 2f, 1f, hint);
            float d = 1.001f;
            float along = (d * d + 4f - 1f) / 2f / d;
            MathCheck.Near(Hip + new Vector3(Mathf.Sqrt(4f - along * along), 0f, along), near, 1e-3f, "too near");
        }

        public static void ATargetOnTheHipFoldsTheKneeAlongTheHint()
        {
            TwoBoneLegSolver solver = new TwoBoneLegSolver();
            Vector3 knee = solver.PlaceKnee(Hip, Hip, 1f, 1f, new Vector3(0f, 0f, 2f));
            MathCheck.Near(Hip + new Vector3(0f, 0f, 1f), knee, 1e-6f, "folded knee");
            Vector3 none = solver.PlaceKnee(Hip, Hip, 0f, 0f, Vector3.zero);
            MathCheck.Near(Hip, none, 0f, "no bones");
        }

        public static void SolversStartWithTheirDefaults()
        {
            MathCheck.Exact(0.001f, new TwoBoneLegSolver().positionAccuracy, "two-bone accuracy");
            MathCheck.Equal(100, new ChainBendLegSolver().maxIterations, "chain rounds");
        }

        public static void TooShortChainsAreRefusedBeforeAnyChange()
        {
            MathCheck.Throws<System.IndexOutOfRangeException>(() => new TwoBoneLegSolver().Solve(new Transform[2], Vector3.zero), "two-bone with two");
            MathCheck.Throws<System.IndexOutOfRangeException>(() => new ChainBendLegSolver().Solve(new Transform[1], Vector3.zero), "chain with one");
        }
    }
}
