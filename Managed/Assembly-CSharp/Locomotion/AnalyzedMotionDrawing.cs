using ZorvoEngine;

// The drawing of an analysis over the live character: markers at heel, toe
// tip and foot base, the sliding footprint, the tracks of the last two
// cycles, the track below the ground with its axis, and three graphs.
public partial class AnalyzedMotion
{
    public const string LineShaderSource =
        "Shader \"Hidden/Locomotion/Lines\" { SubShader { Pass { Lighting Off Cull Off ZWrite Off " +
        "Blend SrcAlpha OneMinusSrcAlpha BindChannels { Bind \"vertex\", vertex Bind \"color\", color } " +
        "SetTexture [_Dummy] { combine primary } } } }";

    static readonly Color FrameColor = new Color(0.7f, 0.7f, 0.7f, 1f);

    // Kept out of the scene and never saved, with its shader.
    internal static Material NewLineMaterial()
    {
        Material material = new Material(LineShaderSource);
        material.hideFlags = (HideFlags)13;
        material.shader.hideFlags = (HideFlags)13;
        return material;
    }

    public void CreateLineMaterial()
    {
        if (lineMaterial == null)
            lineMaterial = NewLineMaterial();
    }

    public void RenderAnalysis(AnalysisDrawOptions options)
    {
        CreateLineMaterial();
        lineMaterial.SetPass(0);
        if (!options.allLegs)
        {
            DrawLegAnalysis(options, options.legIndex);
            return;
        }
        for (int leg = 0; leg < legCount; leg++)
            DrawLegAnalysis(options, leg);
    }

    public void DrawLine(Vector3 a, Vector3 b, Color color)
    {
        GL.Color(color);
        GL.Vertex(a);
        GL.Vertex(b);
    }

    public void DrawRay(Vector3 start, Vector3 direction, Color color)
    {
        DrawLine(start, start + direction, color);
    }

    public void DrawDiamond(Vector3 center, float size, Color color)
    {
        Transform view = Camera.main.transform;
        Vector3 up = view.up * size;
        Vector3 right = view.right * size;
        GL.Color(color);
        GL.Vertex(center + up);
        GL.Vertex(center + right);
        GL.Vertex(center - up);
        GL.Vertex(center - right);
    }

    static Vector3 LiveContactPoint(Transform bone, Vector3 point)
    {
        return bone.position + (bone.TransformPoint(point) - bone.TransformPoint(Vector3.zero));
    }

    public void DrawLegAnalysis(AnalysisDrawOptions options, int leg)
    {
        Transform body = character.transform;
        Matrix4x4 m = body.localToWorldMatrix;
        LegDefinition definition = legRig.legs[leg];
        LegCycleData data = legCycles[leg];
        float ground = legRig.groundHeight;
        float scale = body.localScale.z;
        Vector3 size = cycleBoundsMax - cycleBoundsMin;
        float markerSize = size.z * scale * 0.03f;
        float d = cycleDistance * scale;
        // The state bears the clip's name, which the analysis kept as the motion's.
        float c = LocomotionUtil.Mod(character.animation[name].normalizedTime, 1f);
        int n = GetIndexFromTime(c);
        float currentTime = GetTimeFromIndex(n);
        bool primary = !options.allLegs || leg == 0;

        Color heelColor = new Color(0.8f, 0f, 0f, 1f);
        Color toeColor = new Color(0f, 0.7f, 0f, 1f);
        Color baseColor = new Color(0f, 0f, 0f, 1f);
        Color lightColor = new Color(0.7f, 0.7f, 0.7f, 1f);
        if (options.allLegs)
        {
            heelColor = definition.debugColor;
            toeColor = definition.debugColor;
            baseColor = definition.debugColor * 0.5f + Color.black * 0.5f;
            lightColor = definition.debugColor * 0.5f + Color.white * 0.5f;
        }
        Color baseTransparent = baseColor;
        baseTransparent.a = 0.5f;

        Vector3 heel = LiveContactPoint(definition.ankle, definition.heelPoint);
        Vector3 toetip = LiveContactPoint(definition.toe, definition.toetipPoint);
        LegCycleSample current = data.samples[n];

        // Markers.
        GL.Begin(GL.QUADS);
        if (options.drawHeelToe)
        {
            DrawDiamond(heel, markerSize, heelColor);
            DrawDiamond(toetip, markerSize, toeColor);
        }
        if (options.drawFootBase)
        {
            Vector3 footBase = m.MultiplyPoint3x4(current.footBase);
            Vector3 footTip = m.MultiplyPoint3x4(current.footBase + data.heelToetipVector);
            DrawDiamond(footBase, markerSize, baseTransparent);
            DrawDiamond(footTip, markerSize, baseTransparent);
            GL.End();
            GL.Begin(GL.LINES);
            DrawLine(footBase, footTip, baseColor);
        }
        GL.End();

        if (options.drawFootprint)
            DrawFootprint(m, leg, c, baseColor, lightColor);

        if (motionKind == 0)
        {
            if (options.drawTracks)
                DrawTracks(options, m, data, n, ground, size, heelColor, toeColor, baseColor, lightColor);
            if (options.drawGroundTrack)
            {
                GL.Begin(GL.QUADS);
                DrawDiamond(GroundTrackPoint(m, current, ground, size), markerSize, baseTransparent);
                GL.End();
                if (options.drawCycleAxis)
                    DrawCycleAxis(m, data, ground, size, markerSize, baseTransparent);
            }
        }

        if (options.drawGraphs)
            DrawGraphs(options, leg, m, body, data, n, currentTime, ground, scale, size, d, primary, heel, toetip,
                       heelColor, toeColor, baseColor, lightColor);
    }

    void DrawFootprint(Matrix4x4 m, int leg, float c, Color baseColor, Color lightColor)
    {
        LegCycleData data = legCycles[leg];
        float t = LocomotionUtil.Mod(c - data.stanceTime + cycleOffset, 1f);
        float w = GetHeelLift(leg, t);
        Vector3 p = data.stancePosition - cycleDirection * cycleDistance * (LocomotionUtil.Mod(t + 0.5f, 1f) - 0.5f);
        Vector3 down = new Vector3(0f, -0.5f * data.heelToetipVector.magnitude, 0f);
        GL.Begin(GL.QUADS);
        GL.Color(lightColor * w + baseColor * (1f - w));
        GL.Vertex(m.MultiplyPoint3x4(p + down));
        GL.Vertex(m.MultiplyPoint3x4(p));
        GL.Vertex(m.MultiplyPoint3x4(p + data.heelToetipVector));
        GL.Vertex(m.MultiplyPoint3x4(p + data.heelToetipVector + down));
        GL.End();
    }

    Vector3 GroundTrackPoint(Matrix4x4 m, LegCycleSample sample, float ground, Vector3 size)
    {
        return m.MultiplyPoint3x4(Horizontal((sample.heel + sample.toetip) / 2f) + new Vector3(0f, ground - size.y, 0f));
    }

    // Sample k of the last two cycles, counted back from the current sample, and the one before it.
    void TrackStep(int n, int i, out int k, out int previous)
    {
        k = LocomotionUtil.Mod(n - i, sampleCount);
        previous = LocomotionUtil.Mod(k - 1, sampleCount);
    }

    void DrawTracks(AnalysisDrawOptions options, Matrix4x4 m, LegCycleData data, int n, float ground, Vector3 size,
                    Color heelColor, Color toeColor, Color baseColor, Color lightColor)
    {
        GL.Begin(GL.LINES);
        for (int i = 0; i < 2 * sampleCount; i++)
        {
            int k, previous;
            TrackStep(n, i, out k, out previous);
            float o1 = options.drawAsMoving ? -(i / (float)sampleCount) * cycleDistance : 0f;
            float o2 = options.drawAsMoving ? -((i + 1) / (float)sampleCount) * cycleDistance : 0f;
            LegCycleSample a = data.samples[k];
            LegCycleSample b = data.samples[previous];
            if (options.drawHeelToe)
            {
                DrawLine(m.MultiplyPoint3x4(a.heel + o1 * cycleDirection), m.MultiplyPoint3x4(b.heel + o2 * cycleDirection),
                         heelColor);
                DrawLine(m.MultiplyPoint3x4(a.toetip + o1 * cycleDirection),
                         m.MultiplyPoint3x4(b.toetip + o2 * cycleDirection), toeColor);
            }
            if (options.drawFootBase)
                DrawLine(m.MultiplyPoint3x4(a.footBase + o1 * cycleDirection),
                         m.MultiplyPoint3x4(b.footBase + o2 * cycleDirection), k % 2 == 0 ? baseColor : lightColor);
            if (options.drawGroundTrack)
                DrawLine(GroundTrackPoint(m, a, ground, size), GroundTrackPoint(m, b, ground, size), baseColor);
        }
        GL.End();
    }

    void DrawCycleAxis(Matrix4x4 m, LegCycleData data, float ground, Vector3 size, float markerSize, Color color)
    {
        Vector3 center = data.cycleCenter + new Vector3(0f, ground - size.y, 0f);
        for (int i = -1; i <= 1; i++)
        {
            GL.Begin(GL.QUADS);
            DrawDiamond(m.MultiplyPoint3x4(center + data.cycleDirection * i * data.cycleExtent * 0.5f), markerSize, color);
            GL.End();
        }
        GL.Begin(GL.LINES);
        DrawLine(m.MultiplyPoint3x4(center - data.cycleDirection * data.cycleExtent),
                 m.MultiplyPoint3x4(center + data.cycleDirection * data.cycleExtent), color);
        GL.End();
    }

    void DrawGraphs(AnalysisDrawOptions options, int leg, Matrix4x4 m, Transform body, LegCycleData data, int n,
                    float currentTime, float ground, float scale, Vector3 size, float d, bool primary, Vector3 heel,
                    Vector3 toetip, Color heelColor, Color toeColor, Color baseColor, Color lightColor)
    {
        Quaternion r = body.rotation;
        Vector3 side = r * (Quaternion.AngleAxis(90f, Vector3.up) * cycleDirection);
        Vector3 up = r * body.up;
        Vector3 fwd = r * cycleDirection;
        Vector3 origin = body.position + body.up * ground * scale;
        float extra = options.drawAsMoving ? 2f * cycleDistance : 0f;

        WorldDrawArea height = new WorldDrawArea(new Vector3(-0.5f * d, 0f, 0f), new Vector3(-1.5f * d, scale, scale),
                                                 LocomotionUtil.CreateMatrix(side, up * options.graphHeight,
                                                                             fwd * options.graphLength, origin));
        Matrix4x4 sloped = LocomotionUtil.CreateMatrix(side, up + fwd, fwd - up,
                                                       origin + fwd * cycleBoundsMax.z * scale + up * size.y * scale);
        WorldDrawArea balance = new WorldDrawArea(new Vector3(-0.5f * d, size.y * scale * 0.7f, 0f),
                                                  new Vector3(-1.5f * d, size.y * scale * 1.0f, 1f), sloped);
        WorldDrawArea lift = new WorldDrawArea(new Vector3(-0.5f * d, size.y * scale * 0.2f, 0f),
                                               new Vector3(-1.5f * d, size.y * scale * 0.5f, 1f), sloped);

        GL.Begin(GL.LINES);
        if (primary)
            height.DrawParallelepiped(new Vector3(0f, 0f, cycleBoundsMax.z), new Vector3(2f, 0f, 0f),
                                      new Vector3(0f, size.y, 0f), new Vector3(0f, 0f, -(size.z + extra)), FrameColor);
        if (options.drawTimeMarker)
            for (int j = 0; j < 2; j++)
                height.DrawParallelogram(
                    new Vector3(LocomotionUtil.Mod(currentTime - data.stanceTime + cycleOffset, 1f) + j, 0f, cycleBoundsMax.z),
                    new Vector3(0f, size.y, 0f), new Vector3(0f, 0f, -(size.z + extra)), baseColor);

        LegCycleSample current = data.samples[n];
        if (options.drawHeelToe)
        {
            DrawLine(heel, height.MapPoint(GraphPoint(0f, current.heel, ground, 0f)), heelColor);
            DrawLine(toetip, height.MapPoint(GraphPoint(0f, current.toetip, ground, 0f)), toeColor);
        }
        if (options.drawFootBase)
            DrawLine(m.MultiplyPoint3x4(current.footBase), height.MapPoint(GraphPoint(0f, current.footBase, ground, 0f)),
                     Color.black);

        for (int i = 0; i < 2 * sampleCount; i++)
        {
            int k, previous;
            TrackStep(n, i, out k, out previous);
            float t1 = i / (float)sampleCount;
            float t2 = (i + 1) / (float)sampleCount;
            float o1 = options.drawAsMoving ? -t1 * cycleDistance : 0f;
            float o2 = options.drawAsMoving ? -t2 * cycleDistance : 0f;
            LegCycleSample a = data.samples[k];
            LegCycleSample b = data.samples[previous];
            if (options.drawHeelToe)
            {
                height.DrawLine(GraphPoint(t1, a.heel, ground, o1), GraphPoint(t2, b.heel, ground, o2), heelColor);
                height.DrawLine(GraphPoint(t1, a.toetip, ground, o1), GraphPoint(t2, b.toetip, ground, o2), toeColor);
            }
            if (options.drawFootBase && k % 2 == 0)
                height.DrawLine(GraphPoint(t1, a.footBase, ground, o1), GraphPoint(t2, b.footBase, ground, o2), baseColor);
            if (options.drawBalanceGraph)
            {
                float mean = (a.balance + b.balance) / 2f;
                balance.DrawLine(new Vector3(t1, a.balance, 0f), new Vector3(t2, b.balance, 0f),
                                 toeColor * mean + heelColor * (1f - mean));
            }
            if (options.drawLiftGraph)
            {
                float liftA = GetToeLift(leg, GetTimeFromIndex(LocomotionUtil.Mod(k - data.stanceIndex, sampleCount)));
                float liftB = GetToeLift(leg, GetTimeFromIndex(LocomotionUtil.Mod(previous - data.stanceIndex, sampleCount)));
                float mean = (liftA + liftB) / 2f;
                lift.DrawLine(new Vector3(t1, liftA, 0f), new Vector3(t2, liftB, 0f),
                              baseColor * (1f - mean) + lightColor * mean);
            }
        }
        GL.End();
    }

    // A point of the height graph: time, height over the ground, position along the cycle.
    Vector3 GraphPoint(float time, Vector3 point, float ground, float offset)
    {
        return new Vector3(time, point.y - ground, Vector3.Dot(point, cycleDirection) + offset);
    }
}
