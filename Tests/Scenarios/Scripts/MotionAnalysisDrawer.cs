using ZorvoEngine;

// Sits on the camera. After the camera has drawn, draws the analysis of the
// walking character's first motion over it, a yellow square through a
// screen area in the bottom-left corner, and a cyan trail of the character's
// left toe; a magenta text label above the character. Says how much managed memory the drawing took after warm-up.
public class MotionAnalysisDrawer : MonoBehaviour
{
    // Records the data points it maps, in order, and maps them all behind the camera.
    class RecordingArea : WorldDrawArea
    {
        public System.Text.StringBuilder mapped = new System.Text.StringBuilder();
        public int count;

        public RecordingArea() : base(Vector3.zero, Vector3.one, Matrix4x4.identity) { }

        public override Vector3 MapPoint(Vector3 value)
        {
            count++;
            if (mapped.Length < 200)
                mapped.Append(" " + value.x + "," + value.y);
            return new Vector3(0f, 0f, 100f);
        }
    }

    LegRig m_Rig;
    PointTrail m_Trail;
    AnalysisDrawOptions m_Options;
    ScreenDrawArea m_Corner;
    int m_Frame;
    long m_MemoryAtWarmUp;

    void Start()
    {
        m_Rig = GameObject.Find("Walker").GetComponent(typeof(LegRig)) as LegRig;
        m_Trail = new PointTrail(new Color(0f, 1f, 1f, 1f), 1f);
        m_Options = new AnalysisDrawOptions();
        m_Options.graphLength = 1f;
        m_Options.graphHeight = 1f;
        m_Options.drawTimeMarker = true;
        m_Options.drawBalanceGraph = true;
        m_Options.drawLiftGraph = true;
        m_Corner = new ScreenDrawArea(new Vector3(10f, 10f, 0f), new Vector3(60f, 60f, 0f));
        Font font = (Font)Resources.GetBuiltinResource(typeof(Font), "Arial.ttf");
        GameObject label = LocomotionUtil.CreateTextLabel(font, "WALK", new Vector3(0f, 1.9f, 0.4f), 0.05f,
                                                          new Color(1f, 0f, 1f, 1f));
        // Turned to face the camera on the character's right.
        label.transform.rotation = Quaternion.AngleAxis(-90f, Vector3.up);
        Vector3 p = label.transform.position;
        System.Console.WriteLine("label " + label.name + " at " + p.x + " " + p.y + " " + p.z + " scale " +
                                 label.transform.localScale.y + " text " + (label.GetComponent(typeof(TextMesh)) as TextMesh).text);
    }

    void ReportOutlines()
    {
        RecordingArea area = new RecordingArea();
        GL.Begin(GL.LINES);
        area.DrawParallelogram(Vector3.zero, Vector3.right, Vector3.up, Color.white);
        int parallelogram = area.count;
        area.DrawParallelepiped(Vector3.zero, Vector3.right, Vector3.up, Vector3.forward, Color.white);
        int parallelepiped = area.count - parallelogram;
        GL.End();
        RecordingArea rect = new RecordingArea();
        GL.Begin(GL.QUADS);
        rect.DrawRect(new Vector3(1f, 2f, 0f), new Vector3(3f, 4f, 0f), Color.white);
        rect.DrawDiamond(new Vector3(1f, 2f, 0f), new Vector3(3f, 4f, 0f), Color.white);
        GL.End();
        System.Console.WriteLine("outlines " + parallelogram + " " + parallelepiped + " quads" + rect.mapped);
    }

    void Update()
    {
        m_Trail.AddPoint(Time.time, m_Rig.legs[0].toe.position);
    }

    void OnPostRender()
    {
        AnalyzedMotion walk = m_Rig.motions[0];
        walk.RenderAnalysis(m_Options);
        GL.Begin(GL.QUADS);
        m_Corner.DrawRect(Vector3.zero, Vector3.one, new Color(1f, 1f, 0f, 1f));
        GL.End();
        m_Trail.Draw();
        m_Frame++;
        if (m_Frame == 1)
            ReportOutlines();
        if (m_Frame == 10)
            m_MemoryAtWarmUp = System.GC.GetTotalMemory(false);
        if (m_Frame == 40)
            System.Console.WriteLine("drawer frames " + m_Frame + " trail " + m_Trail.points.Count + " memory grew " +
                                     (System.GC.GetTotalMemory(false) - m_MemoryAtWarmUp));
    }
}
