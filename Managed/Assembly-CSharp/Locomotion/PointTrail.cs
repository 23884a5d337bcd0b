using System.Collections.Generic;
using ZorvoEngine;

// Recent positions drawn as lines that fade with age; points older than the
// duration are dropped when a new one comes.
public class PointTrail
{
    public List<TimePoint> points = new List<TimePoint>();
    public Color color;
    public float duration;

    public PointTrail(Color color, float duration)
    {
        this.color = color;
        this.duration = duration;
    }

    public void AddPoint(float time, Vector3 point)
    {
        points.Add(new TimePoint(time, point));
        int expired = 0;
        while (expired < points.Count && points[expired].time < time - duration)
            expired++;
        points.RemoveRange(0, expired);
    }

    // The caller has activated the material pass.
    public void Draw()
    {
        if (points.Count == 0)
            return;
        WorldDrawArea area = new WorldDrawArea(Vector3.zero, Vector3.one, Matrix4x4.identity);
        float newest = points[points.Count - 1].time;
        GL.Begin(GL.LINES);
        for (int i = 0; i + 1 < points.Count; i++)
        {
            float age = (newest - points[i].time) / duration;
            area.DrawLine(points[i].point, points[i + 1].point, new Color(color.r, color.g, color.b, 1f - age * age));
        }
        GL.End();
    }
}
