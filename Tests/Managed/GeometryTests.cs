using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class GeometryTests
    {
        public static void RectEdgesAndContainment()
        {
            Rect r = new Rect(0f, 0f, 10f, 10f);
            MathCheck.True(r.Contains(new Vector2(0f, 0f)) && r.Contains(new Vector2(9.99f, 9.99f)), "minimum edges inside");
            MathCheck.False(r.Contains(new Vector2(10f, 5f)) || r.Contains(new Vector3(5f, 10f, 3f)), "maximum edges outside");
            MathCheck.False(new Rect(0f, 0f, 0f, 10f).Contains(Vector2.zero) || new Rect(5f, 5f, -3f, -3f).Contains(new Vector2(4f, 4f)), "empty rectangles");
            r.xMin = 2f;
            MathCheck.True(r.x == 2f && r.width == 8f, "xMin keeps the right edge");
            r.xMax = 4f;
            MathCheck.True(r.width == 2f, "xMax moves the right edge");
            r.xMin = 6f;
            MathCheck.True(r.width == -2f, "xMin past xMax");
            Rect mm = Rect.MinMaxRect(5f, 5f, 2f, 2f);
            MathCheck.True(mm.width == -3f && mm.height == -3f, "MinMaxRect");
            Rect c = new Rect(0f, 0f, 4f, 6f);
            c.center = new Vector2(10f, 10f);
            MathCheck.True(c.width == 4f && c.height == 6f && c.x == 8f && c.y == 7f, "center keeps size");
            Rect nan = new Rect(float.NaN, 0f, 1f, 1f);
            MathCheck.False(nan == new Rect(float.NaN, 0f, 1f, 1f), "NaN ==");
            MathCheck.True(nan != new Rect(float.NaN, 0f, 1f, 1f), "NaN !=");
            MathCheck.True(nan.Equals(new Rect(float.NaN, 0f, 1f, 1f)), "NaN Equals");
        }

        public static void BoundsCornersAndGrowth()
        {
            Vector3 c = new Vector3(1f, 1f, 1f);
            Bounds b = new Bounds(c, new Vector3(2f, 4f, 6f));
            MathCheck.True(b.extents.Equals(new Vector3(1f, 2f, 3f)), "extents");
            MathCheck.True(b.min.Equals(new Vector3(0f, -1f, -2f)) && b.max.Equals(new Vector3(2f, 3f, 4f)), "corners");
            Vector3 oldMax = b.max;
            b.min = new Vector3(-4f, -4f, -4f);
            MathCheck.True(b.max.Equals(oldMax), "setting min keeps max");
            Bounds unit = new Bounds(Vector3.zero, Vector3.one);
            unit.Encapsulate(new Vector3(0.1f, 0.1f, 0.1f));
            MathCheck.True(unit.min == new Vector3(-0.5f, -0.5f, -0.5f) && unit.max == new Vector3(0.5f, 0.5f, 0.5f), "inside point keeps the box");
            unit.Encapsulate(new Vector3(2f, 0f, 0f));
            MathCheck.True(unit.max.x == 2f && unit.min.x == -0.5f && unit.max.y == 0.5f, "outside point moves one face");
            Bounds grown = new Bounds(Vector3.zero, Vector3.one);
            grown.Expand(2f);
            MathCheck.True(grown.size.Equals(new Vector3(3f, 3f, 3f)), "Expand(2)");
        }

        public static void BoundsQueries()
        {
            Bounds box = new Bounds(Vector3.zero, new Vector3(2f, 2f, 2f));
            MathCheck.True(box.Intersects(new Bounds(new Vector3(2f, 0f, 0f), new Vector3(2f, 2f, 2f))), "sharing a face");
            MathCheck.False(box.Intersects(new Bounds(new Vector3(2.1f, 0f, 0f), new Vector3(2f, 2f, 2f))), "apart");
            MathCheck.True(box.Contains(new Vector3(1f, 0f, -1f)), "point on a face");
            MathCheck.False(box.Contains(new Vector3(1.0001f, 0f, 0f)), "point outside");
            MathCheck.Exact(0f, box.SqrDistance(Vector3.zero), "SqrDistance of the centre");
            MathCheck.Exact(9f, box.SqrDistance(new Vector3(0f, 4f, 0f)), "SqrDistance beyond a face");
            float distance;
            MathCheck.True(box.IntersectRay(new Ray(Vector3.zero, Vector3.right), out distance), "ray from inside");
            MathCheck.Exact(-1f, distance, "entry behind the origin");
            MathCheck.True(box.IntersectRay(new Ray(new Vector3(-5f, 0f, 0f), Vector3.right), out distance) && distance == 4f, "ray from outside");
            MathCheck.False(box.IntersectRay(new Ray(new Vector3(5f, 0f, 0f), Vector3.right)), "box behind the ray");
            Bounds near = new Bounds(new Vector3(0.000001f, 0f, 0f), new Vector3(2f, 2f, 2f));
            MathCheck.True(near == box, "== with tolerance");
            MathCheck.False(near.Equals(box), "Equals exact");
        }

        public static void RaysAndPlanes()
        {
            Vector3 o = new Vector3(1f, 2f, 3f);
            Ray ray = new Ray(o, new Vector3(0f, 0f, 5f));
            MathCheck.True(ray.direction.Equals(Vector3.forward), "direction normalised");
            MathCheck.True(ray.GetPoint(2f).Equals(o + new Vector3(0f, 0f, 2f)), "GetPoint");
            MathCheck.True(new Ray(o, Vector3.zero).GetPoint(7f).Equals(o), "zero direction stays at the origin");
            Plane p = new Plane(Vector3.up, new Vector3(0f, 3f, 0f));
            MathCheck.True(p.normal.Equals(Vector3.up) && p.distance == -3f, "normal and point");
            MathCheck.Exact(1f, p.GetDistanceToPoint(new Vector3(5f, 4f, 5f)), "distance to point");
            MathCheck.True(p.GetSide(new Vector3(5f, 4f, 5f)), "side");
            Plane scaled = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 3f, 0f));
            MathCheck.True(scaled.normal.Equals(Vector3.up) && scaled.distance == -6f, "unnormalised normal enters the distance");
            MathCheck.Exact(-3f, scaled.GetDistanceToPoint(new Vector3(0f, 3f, 0f)), "the point lies below");
            Plane three = new Plane(Vector3.zero, Vector3.right, Vector3.forward);
            MathCheck.True(three.normal.Equals(Vector3.down), "three points, right-handed");
            MathCheck.False(p.SameSide(new Vector3(0f, 3f, 0f), new Vector3(0f, 9f, 0f)), "point on the plane");
            MathCheck.True(p.SameSide(new Vector3(0f, 4f, 0f), new Vector3(0f, 9f, 0f)), "both above");
            Plane ground = new Plane(Vector3.up, Vector3.zero);
            float enter;
            MathCheck.False(ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.right), out enter), "parallel ray");
            MathCheck.Exact(0f, enter, "parallel enter");
            MathCheck.True(ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.down), out enter) && enter == 5f, "downward ray");
            MathCheck.False(ground.Raycast(new Ray(new Vector3(0f, 5f, 0f), Vector3.up), out enter), "plane behind");
            MathCheck.Exact(-5f, enter, "negative enter");
        }
    }
}
