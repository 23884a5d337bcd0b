using ZorvoEngine;

// A rectangle on the screen onto which data coordinates are mapped; the
// functions emit vertices only, into the GL batch the caller has opened.
public class ScreenDrawArea
{
    public Vector3 areaMin;
    public Vector3 areaMax;
    public Vector3 dataMin = Vector3.zero;
    public Vector3 dataMax = Vector3.one;

    public ScreenDrawArea(Vector3 areaMin, Vector3 areaMax)
    {
        this.areaMin = areaMin;
        this.areaMax = areaMax;
    }

    // Flat, just in front of the main camera's near plane.
    public virtual Vector3 MapPoint(Vector3 value)
    {
        Vector3 s = MapIntoArea(value, 0f);
        Camera camera = Camera.main;
        s.z += camera.nearClipPlane * 1.1f;
        return camera.ScreenToWorldPoint(s);
    }

    protected Vector3 MapIntoArea(Vector3 value, float z)
    {
        Vector3 d = dataMax - dataMin;
        Vector3 e = areaMax - areaMin;
        return areaMin + new Vector3((value.x - dataMin.x) / d.x * e.x, (value.y - dataMin.y) / d.y * e.y, z * e.z);
    }

    public void DrawLine(Vector3 a, Vector3 b, Color color)
    {
        GL.Color(color);
        GL.Vertex(MapPoint(a));
        GL.Vertex(MapPoint(b));
    }

    public void DrawRay(Vector3 start, Vector3 direction, Color color)
    {
        DrawLine(start, start + direction, color);
    }

    public void DrawRect(Vector3 a, Vector3 b, Color color)
    {
        GL.Color(color);
        GL.Vertex(MapPoint(new Vector3(a.x, a.y, 0f)));
        GL.Vertex(MapPoint(new Vector3(a.x, b.y, 0f)));
        GL.Vertex(MapPoint(new Vector3(b.x, b.y, 0f)));
        GL.Vertex(MapPoint(new Vector3(b.x, a.y, 0f)));
    }

    public void DrawDiamond(Vector3 a, Vector3 b, Color color)
    {
        Vector3 m = (a + b) / 2f;
        GL.Color(color);
        GL.Vertex(MapPoint(new Vector3(a.x, m.y, 0f)));
        GL.Vertex(MapPoint(new Vector3(m.x, b.y, 0f)));
        GL.Vertex(MapPoint(new Vector3(b.x, m.y, 0f)));
        GL.Vertex(MapPoint(new Vector3(m.x, a.y, 0f)));
    }

    public void DrawParallelogram(Vector3 corner, Vector3 edgeA, Vector3 edgeB, Color color)
    {
        GL.Color(color);
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++)
            {
                Vector3 s = corner + (j == 0 ? edgeB : edgeA) * i;
                Vector3 e = j == 0 ? edgeA : edgeB;
                GL.Vertex(MapPoint(s));
                GL.Vertex(MapPoint(s + e));
            }
    }

    public void DrawParallelepiped(Vector3 corner, Vector3 edgeA, Vector3 edgeB, Vector3 edgeC, Color color)
    {
        GL.Color(color);
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++)
                for (int k = 0; k < 3; k++)
                {
                    Vector3 s = corner + Edge(k + 1, edgeA, edgeB, edgeC) * i + Edge(k + 2, edgeA, edgeB, edgeC) * j;
                    GL.Vertex(MapPoint(s));
                    GL.Vertex(MapPoint(s + Edge(k, edgeA, edgeB, edgeC)));
                }
    }

    static Vector3 Edge(int index, Vector3 a, Vector3 b, Vector3 c)
    {
        index %= 3;
        return index == 0 ? a : index == 1 ? b : c;
    }
}
