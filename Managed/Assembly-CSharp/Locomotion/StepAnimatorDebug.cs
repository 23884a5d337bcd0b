using System;
using ZorvoEngine;

// What the step animator shows of itself: foot markers at the footholds, the
// velocity plot with the blend weights, the step dial, the state weights and
// the per-leg trails. All off by default.
public partial class StepAnimator
{
    public const string TrailKeyPrefix = "leg ";
    static readonly string[] TrailKeySuffixes = { " heel", " toetip", " footbase" };
    const string WeightSeparator = ": ";
    const string WeightFormat = "0.000";
    static readonly Color FrameColor = new Color(0.7f, 0.7f, 0.7f, 1f);
    static readonly Color ShadeColor = new Color(0f, 0f, 0f, 0.2f);

    void CreateDebugTrails()
    {
        for (int leg = 0; leg < legs.Length; leg++)
            foreach (string suffix in TrailKeySuffixes)
                debugTrails[TrailKeyPrefix + leg + suffix] = new PointTrail(legs[leg].debugColor, 3f);
    }

    public void AddTrailPoint(string key, Vector3 point)
    {
        debugTrails[key].AddPoint(Time.time, point);
    }

    public void EnsureDebugMaterial()
    {
        if (debugMaterial == null)
            debugMaterial = AnalyzedMotion.NewLineMaterial();
    }

    public void RenderDebug()
    {
        EnsureDebugMaterial();
        debugMaterial.SetPass(0);
        if (!active)
            return;
        if (drawFootMarkers)
            DrawFootMarkers();
        if (drawVelocityPlot)
            DrawVelocityPlot();
        if (drawStepDial)
            DrawStepDial();
        foreach (PointTrail trail in debugTrails.Values)
            trail.Draw();
    }

    public void DrawGLLine(Vector3 a, Vector3 b, Color c)
    {
        GL.Color(c);
        GL.Vertex(a);
        GL.Vertex(b);
    }

    public void DrawFootMarkers()
    {
        GL.Begin(GL.LINES);
        GL.End();
        GL.Begin(GL.QUADS);
        for (int leg = 0; leg < legs.Length && leg < legStates.Length; leg++)
        {
            LegStepState state = legStates[leg];
            if (state == null)
                continue;
            Color color = legs[leg].debugColor;
            DrawFootMarker(leg, state.stepFromMatrix, Vector3.zero, color * 0.8f);
            DrawFootMarker(leg, state.stepToMatrix, Vector3.zero, color);
            DrawFootMarker(leg, state.stepToMatrix, state.stepToGoal - state.stepToPosition, color * 0.4f);
        }
        GL.End();
    }

    void DrawFootMarker(int leg, Matrix4x4 m, Vector3 shift, Color color)
    {
        Vector3 o = m.MultiplyPoint3x4(Vector3.zero);
        Vector3 h = m.MultiplyVector(legStates[leg].heelToetipVector);
        Vector3 n = m.MultiplyVector(Vector3.up);
        Vector3 w = (Quaternion.AngleAxis(90f, n) * h).normalized * legs[leg].footWidth * scale;
        o += n.normalized * w.magnitude / 20f + shift;
        GL.Color(color);
        GL.Vertex(o + w / 2f);
        GL.Vertex(o - w / 2f);
        GL.Vertex(o - w / 4f + h);
        GL.Vertex(o + w / 4f + h);
    }

    public void DrawVelocityPlot()
    {
        Vector3 centre = transform.TransformPoint(rig.hipAverage);
        float e = (Camera.main.transform.position - centre).magnitude / 2f;
        WorldDrawArea area = new WorldDrawArea(new Vector3(-e, -e, 0f), new Vector3(e, e, 0f),
                                               LocomotionUtil.CreateMatrix(transform.right, transform.forward, transform.up, centre));
        GL.Begin(GL.QUADS);
        area.DrawRect(Vector3.zero, Vector3.one, ShadeColor);
        GL.End();

        float s = 0f;
        foreach (CycleMotion motion in rig.allMotions)
        {
            Vector3 v = motion.cycleVelocity;
            s = Math.Max(s, Math.Max(Math.Abs(v.x), Math.Abs(v.z)));
        }
        s = s == 0f ? 1f : s * 1.2f;

        GL.Begin(GL.LINES);
        area.DrawLine(new Vector3(0.5f, 0f, 0f), new Vector3(0.5f, 1f, 0f), FrameColor);
        area.DrawLine(new Vector3(0f, 0.5f, 0f), new Vector3(1f, 0.5f, 0f), FrameColor);
        area.DrawLine(new Vector3(0f, 0f, 0f), new Vector3(1f, 0f, 0f), FrameColor);
        area.DrawLine(new Vector3(1f, 0f, 0f), new Vector3(1f, 1f, 0f), FrameColor);
        area.DrawLine(new Vector3(1f, 1f, 0f), new Vector3(0f, 1f, 0f), FrameColor);
        area.DrawLine(new Vector3(0f, 1f, 0f), new Vector3(0f, 0f, 0f), FrameColor);
        GL.End();

        GL.Begin(GL.QUADS);
        GaitGroup[] groups = rig.groups;
        for (int g = 0; g < groups.Length; g++)
        {
            Vector3 hue = Quaternion.AngleAxis((g + 0.5f) * 360f / groups.Length, Vector3.one) * Vector3.right;
            Color k = new Color(hue.x, hue.y, hue.z, 1f);
            GroupBlendState blend = groupStates[g];
            for (int j = 0; j < groups[g].motions.Length; j++)
            {
                Vector3 at = PlotPoint(groups[g].motions[j].cycleVelocity, s);
                Color faint = k * 0.4f;
                faint.a = 0.8f;
                area.DrawDiamond(at - new Vector3(0.02f, 0.02f, 0f), at + new Vector3(0.02f, 0.02f, 0f), faint);
                if (blend.weight == 0f)
                    continue;
                float half = (float)Math.Sqrt(blend.motionWeights[j]) * 0.05f;
                Color weighted = k;
                weighted.a = blend.weight;
                area.DrawRect(at - new Vector3(half, half, 0f), at + new Vector3(half, half, 0f), weighted);
            }
        }
        Vector3 current = PlotPoint(transform.InverseTransformDirection(velocity), s);
        area.DrawRect(current - new Vector3(0.02f, 0.02f, 0f), current + new Vector3(0.02f, 0.02f, 0f), Color.black);
        area.DrawRect(current - new Vector3(0.01f, 0.01f, 0f), current + new Vector3(0.01f, 0.01f, 0f), Color.white);
        GL.End();
    }

    static Vector3 PlotPoint(Vector3 v, float s)
    {
        return new Vector3(v.x / s / 2f + 0.5f, v.z / s / 2f + 0.5f, 0f);
    }

    static Vector3 DialPoint(float time, float radius)
    {
        return Quaternion.AngleAxis(360f * time, new Vector3(0f, 0f, -1f)) * new Vector3(0f, -radius, 0f);
    }

    static ScreenDrawArea DialArea(float minX, float minY, float maxX, float maxY)
    {
        ScreenDrawArea area = new ScreenDrawArea(new Vector3(minX, minY, 0f), new Vector3(maxX, maxY, 0f));
        area.dataMin = new Vector3(-1.1f, -1.1f, 0f);
        area.dataMax = new Vector3(1.1f, 1.1f, 0f);
        return area;
    }

    // The tick at time 0 and the unit circle in 90 segments.
    static void DrawDialFrame(ScreenDrawArea area)
    {
        area.DrawLine(new Vector3(0f, -0.9f, 0f), new Vector3(0f, -1.1f, 0f), FrameColor);
        for (int i = 0; i < 90; i++)
            area.DrawLine(DialPoint(i / 90f, 1f), DialPoint((i + 1) / 90f, 1f), FrameColor);
    }

    static void DrawDialSquare(ScreenDrawArea area, Vector3 at, float half, Color color)
    {
        area.DrawRect(at - new Vector3(half, half, 0f), at + new Vector3(half, half, 0f), color);
    }

    public void DrawStepDial()
    {
        Camera camera = Camera.main;
        float w = camera.pixelWidth;
        float h = camera.pixelHeight;
        ScreenDrawArea area = DialArea(w - 0.49f * h, 0.01f * h, w - 0.01f * h, 0.49f * h);
        GL.Begin(GL.QUADS);
        area.DrawRect(new Vector3(-1f, -1f, 0f), new Vector3(1f, 1f, 0f), ShadeColor);
        GL.End();
        GL.Begin(GL.LINES);
        DrawDialFrame(area);
        for (int leg = 0; leg < legs.Length; leg++)
        {
            LegStepState state = legStates[leg];
            Color color = legs[leg].debugColor;
            area.DrawLine(DialPoint(state.liftoffTime, 0.9f), DialPoint(state.liftoffTime, 1.1f), color);
            area.DrawLine(DialPoint(state.strikeTime, 0.9f), DialPoint(state.strikeTime, 1.1f), color);
        }
        GL.End();
        GL.Begin(GL.QUADS);
        for (int leg = 0; leg < legs.Length; leg++)
        {
            LegStepState state = legStates[leg];
            Color color = legs[leg].debugColor;
            DrawDialSquare(area, DialPoint(state.cycleTime, 1f), 0.1f, color);
            DrawDialSquare(area, DialPoint(LocomotionUtil.CyclicDiff(cycleTime, state.stanceTime), 0.8f), 0.05f, color);
        }
        GL.End();
    }

    public void DrawMotionOffsetDials()
    {
        float h = Camera.main.pixelHeight;
        CycleMotion[] walkingMotions = rig.cycleMotions;
        for (int k = 0; k < walkingMotions.Length; k++)
        {
            ScreenDrawArea area = DialArea(0.01f * h + 0.2f * h * k, 0.31f * h, 0.19f * h + 0.2f * h * k, 0.49f * h);
            GL.Begin(GL.LINES);
            DrawDialFrame(area);
            GL.End();
            GL.Begin(GL.QUADS);
            float shift = walkingMotions[k].cycleOffset * (0.5f + 0.5f * (float)Math.Sin(2f * Time.time));
            for (int leg = 0; leg < legs.Length; leg++)
                DrawDialSquare(area, DialPoint(walkingMotions[k].cycles[leg].stanceTime - shift, 1f), 0.1f, legs[leg].debugColor);
            GL.End();
        }
    }

    public void ShowStateWeights()
    {
        if (!showStateWeights)
            return;
        int i = 0;
        foreach (AnimationState state in animation)
        {
            float w = state.weight;
            GUI.color = new Color(0f, 0f, 0.5f + 0.5f * w, 1f);
            if (state.enabled)
            {
                float c = 0.5f + 0.5f * w;
                GUI.color = new Color(c, c, c, 1f);
            }
            GUI.Label(new Rect(Screen.width - 200, 10 + 20 * i, 200, 20), state.name + WeightSeparator + w.ToString(WeightFormat));
            i++;
        }
    }
}
