using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // The data mapping of the locomotion drawing areas, the trail's ageing,
    // and the motion base's defaults and foot balance.
    public static class LocomotionDrawingTests
    {
        public static void AWorldAreaMapsThroughItsDataRangeAndPlacement()
        {
            WorldDrawArea unit = new WorldDrawArea(Vector3.zero, Vector3.one, Matrix4x4.identity);
            Vector3[] points = { new Vector3(0.25f, -3f, 7f), new Vector3(2f, 0.5f, -1f), Vector3.zero };
            foreach (Vector3 p in points)
                MathCheck.Near(p, unit.MapPoint(p), 1e-6f, "unit area maps " + p + " to itself");

            WorldDrawArea centred = new WorldDrawArea(new Vector3(10f, 20f, 0f), new Vector3(30f, 60f, 4f), Matrix4x4.identity);
            centred.dataMin = new Vector3(-1.1f, -1.1f, 0f);
            centred.dataMax = new Vector3(1.1f, 1.1f, 0f);
            MathCheck.Near(new Vector3(20f, 40f, 0f), centred.MapPoint(Vector3.zero), 1e-5f, "data middle lands in the area's middle");
            // z is taken as it is, scaled by the area's depth only.
            MathCheck.Near(new Vector3(30f, 60f, 2f), centred.MapPoint(new Vector3(1.1f, 1.1f, 0.5f)), 1e-5f, "data maximum");

            Matrix4x4 placement = LocomotionUtil.CreateMatrix(new Vector3(0f, 0f, 1f), new Vector3(0f, 2f, 0f),
                                                              new Vector3(-1f, 0f, 0f), new Vector3(5f, 0f, 0f));
            WorldDrawArea placed = new WorldDrawArea(Vector3.zero, Vector3.one, placement);
            MathCheck.Near(new Vector3(4f, 1f, 1f), placed.MapPoint(new Vector3(1f, 0.5f, 1f)), 1e-6f, "placed by the matrix");
        }

        public static void ATrailDropsPointsOlderThanItsDuration()
        {
            PointTrail trail = new PointTrail(Color.red, 2f);
            float[][] cases = {
                // time added, points kept, oldest time kept
                new float[] { 0f, 1f, 0f },
                new float[] { 1f, 2f, 0f },
                new float[] { 2f, 3f, 0f },
                new float[] { 3f, 3f, 1f },
                new float[] { 10f, 1f, 10f },
            };
            foreach (float[] c in cases)
            {
                trail.AddPoint(c[0], new Vector3(c[0], 0f, 0f));
                MathCheck.Exact(c[1], trail.points.Count, "points after time " + c[0]);
                MathCheck.Exact(c[2], trail.points[0].time, "oldest after time " + c[0]);
            }
            // A negative duration drops everything, the new point too, without reading past the list.
            PointTrail broken = new PointTrail(Color.red, -1f);
            broken.AddPoint(0f, Vector3.zero);
            MathCheck.Exact(0f, broken.points.Count, "negative duration keeps nothing");
        }

        public static void NewMotionsStartInTheDefaultGroupAsWalkingCycles()
        {
            CycleMotion[] motions = { new AnalyzedMotion(), new ReversedMotion() };
            foreach (CycleMotion motion in motions)
            {
                MathCheck.True(motion.groupName == CycleMotion.DefaultGroupName, motion.GetType().Name + " group");
                MathCheck.Exact(0f, motion.motionKind, motion.GetType().Name + " kind");
            }
        }

        // A source motion with fixed values, so the reversed motion's forwarding can be seen.
        class FixedMotion : CycleMotion
        {
            public float offset = 0.3f;
            public override void Analyze(GameObject character) { }
            public override float cycleOffset { get { return offset; } set { offset = value; } }
            public override Vector3 GetFlightFootPosition(int leg, float flightTime, int phase)
            {
                return new Vector3(0.1f * leg + flightTime, phase, 0.25f);
            }
            public override Vector3 cycleVelocity { get { return new Vector3(0f, 0f, 2f); } }
            public override float cycleSpeed { get { return 2f; } }
            public override float cycleDuration { get { return 1.5f; } }
            public override Vector3 cycleVector { get { return new Vector3(0f, 0f, 3f); } }
            public override float cycleDistance { get { return 3f; } }
            public override Vector3 cycleDirection { get { return new Vector3(0f, 0f, 1f); } }
            public override LegCycleData[] cycles { get { return null; } }
            public override int samples { get { return 50; } }
        }

        public static void AReversedMotionRunsItsSourceBackwards()
        {
            FixedMotion source = new FixedMotion();
            ReversedMotion reversed = new ReversedMotion();
            reversed.sourceMotion = source;
            MathCheck.Near(new Vector3(0f, 0f, -2f), reversed.cycleVelocity, 0f, "velocity");
            MathCheck.Near(new Vector3(0f, 0f, -3f), reversed.cycleVector, 0f, "vector");
            MathCheck.Near(new Vector3(0f, 0f, -1f), reversed.cycleDirection, 0f, "direction");
            MathCheck.Exact(2f, reversed.cycleSpeed, "speed");
            MathCheck.Exact(3f, reversed.cycleDistance, "distance");
            MathCheck.Exact(1.5f, reversed.cycleDuration, "duration");
            MathCheck.Exact(50f, reversed.samples, "samples");
            // Time 0.25 of phase 0 is the source's time 0.75 of phase 2, mirrored sideways and run back.
            MathCheck.Near(new Vector3(-0.85f, 2f, 0.75f), reversed.GetFlightFootPosition(1, 0.25f, 0), 1e-6f, "flight");
            MathCheck.Near(new Vector3(-0.5f, 1f, 0.75f), reversed.GetFlightFootPosition(0, 0.5f, 1), 1e-6f, "middle phase");
            reversed.cycleOffset = 0.7f;
            MathCheck.Exact(0.7f, reversed.cycleOffset, "own offset");
            MathCheck.Exact(0.3f, source.cycleOffset, "source offset untouched");
        }

        public static void FootBalanceLeansTowardTheLowerEnd()
        {
            float[][] cases = {
                // heel height, toe-tip height, foot length, balance
                new float[] { 0f, 0f, 0.25f, 0.5f },
                new float[] { 0.05f, 0.05f, 0.25f, 0.5f },
                new float[] { 0.1f, 0f, 0.25f, (float)(Math.Atan(8.0) / Math.PI + 0.5) },
                new float[] { 0f, 0.1f, 0.25f, (float)(Math.Atan(-8.0) / Math.PI + 0.5) },
            };
            foreach (float[] c in cases)
                MathCheck.Near(c[3], AnalyzedMotion.GetFootBalance(c[0], c[1], c[2]), 1e-6f,
                               "balance of heel " + c[0] + " toe " + c[1]);
        }
    }
}
