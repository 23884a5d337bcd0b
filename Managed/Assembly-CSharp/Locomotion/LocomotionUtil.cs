using System;
using ZorvoEngine;

// Arithmetic the locomotion scripts share: cycle times kept in [0, period),
// plane and height helpers, transform matrices, bounded-rate interpolation.
public class LocomotionUtil
{
    const float MaxSaneMagnitude = 1e12f;
    const string LabelNamePrefix = "Label: ";
    const float MinNormalSqrLength = 1.1754944e-38f;

    public static bool IsSaneNumber(float x)
    {
        return !float.IsNaN(x) && x <= MaxSaneMagnitude && x >= -MaxSaneMagnitude;
    }

    public static Vector3 ClampLength(Vector3 v, float maxLength)
    {
        float length = v.magnitude;
        if (length <= maxLength)
            return v;
        return v * (maxLength / length);
    }

    public static float Mod(float x, float period)
    {
        float r = x % period;
        if (r >= 0f)
            return r;
        // A tiny negative remainder plus the period rounds to the period itself.
        r += period;
        return r < period ? r : 0f;
    }

    public static int Mod(int x, int period)
    {
        int r = x % period;
        return r < 0 ? r + period : r;
    }

    public static float Mod(float x) { return Mod(x, 1f); }

    public static int Mod(int x) { return Mod(x, 1); }

    public static float CyclicDiff(float high, float low, float period, bool skipWrap)
    {
        if (!skipWrap)
        {
            high = Mod(high, period);
            low = Mod(low, period);
        }
        if (high < low)
            high += period;
        return high - low;
    }

    public static int CyclicDiff(int high, int low, int period, bool skipWrap)
    {
        if (!skipWrap)
        {
            high = Mod(high, period);
            low = Mod(low, period);
        }
        if (high < low)
            high += period;
        return high - low;
    }

    public static float CyclicDiff(float high, float low, float period) { return CyclicDiff(high, low, period, false); }

    public static int CyclicDiff(int high, int low, int period) { return CyclicDiff(high, low, period, false); }

    public static float CyclicDiff(float high, float low) { return CyclicDiff(high, low, 1f); }

    public static int CyclicDiff(int high, int low) { return CyclicDiff(high, low, 1); }

    // start is not wrapped: callers keep it inside [0, period).
    public static bool IsCyclicallyBefore(float a, float b, float start, float period)
    {
        return CyclicDiff(Mod(a, period), start, period, true) < CyclicDiff(Mod(b, period), start, period, true);
    }

    public static bool IsCyclicallyBefore(int a, int b, int start, int period)
    {
        return CyclicDiff(Mod(a, period), start, period, true) < CyclicDiff(Mod(b, period), start, period, true);
    }

    public static bool IsCyclicallyBefore(float a, float b, float start) { return IsCyclicallyBefore(a, b, start, 1f); }

    public static bool IsCyclicallyBefore(int a, int b, int start) { return IsCyclicallyBefore(a, b, start, 1); }

    // Goes the shorter way around the cycle; t is deliberately not clamped.
    public static float CyclicLerp(float a, float b, float t, float period)
    {
        if (Math.Abs(b - a) <= period / 2f)
            return a * (1f - t) + b * t;
        if (b < a)
            a -= period;
        else
            b -= period;
        return Mod(a * (1f - t) + b * t, period);
    }

    public static Vector3 ProjectOntoPlane(Vector3 v, Vector3 normal)
    {
        float sqrLength = Vector3.Dot(normal, normal);
        if (sqrLength < MinNormalSqrLength)
            return v;
        return v - normal * (Vector3.Dot(v, normal) / sqrLength);
    }

    public static Vector3 SetHeight(Vector3 v, Vector3 heightSource, Vector3 up)
    {
        return ProjectOntoPlane(v, up) + (heightSource - ProjectOntoPlane(heightSource, up));
    }

    public static Vector3 GetHighest(Vector3 a, Vector3 b, Vector3 up)
    {
        return Vector3.Dot(a, up) < Vector3.Dot(b, up) ? b : a;
    }

    public static Vector3 GetLowest(Vector3 a, Vector3 b, Vector3 up)
    {
        return Vector3.Dot(b, up) < Vector3.Dot(a, up) ? b : a;
    }

    public static Matrix4x4 RelativeMatrix(Transform t, Transform relativeTo)
    {
        return relativeTo.worldToLocalMatrix * t.localToWorldMatrix;
    }

    public static Vector3 TransformVector(Matrix4x4 m, Vector3 v)
    {
        return m.MultiplyPoint(v) - m.MultiplyPoint(Vector3.zero);
    }

    public static Vector3 TransformVector(Transform t, Vector3 v)
    {
        return TransformVector(t.localToWorldMatrix, v);
    }

    public static void TransformFromMatrix(Matrix4x4 m, Transform t)
    {
        t.rotation = QuaternionFromMatrix(m);
        Vector4 position = m.GetColumn(3);
        t.position = new Vector3(position.x, position.y, position.z);
    }

    public static Quaternion QuaternionFromMatrix(Matrix4x4 m)
    {
        float w = (float)Math.Sqrt(Math.Max(0f, 1f + m[0, 0] + m[1, 1] + m[2, 2])) / 2f;
        float x = (float)Math.Sqrt(Math.Max(0f, 1f + m[0, 0] - m[1, 1] - m[2, 2])) / 2f;
        float y = (float)Math.Sqrt(Math.Max(0f, 1f - m[0, 0] + m[1, 1] - m[2, 2])) / 2f;
        float z = (float)Math.Sqrt(Math.Max(0f, 1f - m[0, 0] - m[1, 1] + m[2, 2])) / 2f;
        x *= SignWithZeroPositive(x * (m[2, 1] - m[1, 2]));
        y *= SignWithZeroPositive(y * (m[0, 2] - m[2, 0]));
        z *= SignWithZeroPositive(z * (m[1, 0] - m[0, 1]));
        return new Quaternion(x, y, z, w);
    }

    static float SignWithZeroPositive(float v)
    {
        return v < 0f ? -1f : 1f;
    }

    public static Matrix4x4 MatrixFromQuaternion(Quaternion q)
    {
        return CreateMatrix(q * new Vector3(1f, 0f, 0f), q * new Vector3(0f, 1f, 0f), q * new Vector3(0f, 0f, 1f), Vector3.zero);
    }

    public static Matrix4x4 MatrixFromQuaternionPosition(Quaternion q, Vector3 position)
    {
        Matrix4x4 m = MatrixFromQuaternion(q);
        m.SetColumn(3, position);
        m[3, 3] = 1f;
        return m;
    }

    public static Matrix4x4 CreateMatrix(Vector3 right, Vector3 up, Vector3 forward, Vector3 position)
    {
        Matrix4x4 m = Matrix4x4.identity;
        m.SetColumn(0, right);
        m.SetColumn(1, up);
        m.SetColumn(2, forward);
        m.SetColumn(3, position);
        m[3, 3] = 1f;
        return m;
    }

    public static Matrix4x4 CreateMatrix(Vector3 position)
    {
        Matrix4x4 m = Matrix4x4.identity;
        m.SetColumn(3, position);
        m[3, 3] = 1f;
        return m;
    }

    public static void TranslateMatrix(ref Matrix4x4 m, Vector3 offset)
    {
        m[0, 3] += offset.x;
        m[1, 3] += offset.y;
        m[2, 3] += offset.z;
        m[3, 3] = 1f;
    }

    // Scale and shear of the inputs are dropped: only rotation and translation blend.
    public static Matrix4x4 MatrixSlerp(Matrix4x4 a, Matrix4x4 b, float t)
    {
        t = Mathf.Clamp01(t);
        Matrix4x4 m = MatrixFromQuaternion(Quaternion.Slerp(QuaternionFromMatrix(a), QuaternionFromMatrix(b), t));
        m.SetColumn(3, a.GetColumn(3) * (1f - t) + b.GetColumn(3) * t);
        m[3, 3] = 1f;
        return m;
    }

    public static Vector3 ConstantSlerp(Vector3 from, Vector3 to, float maxAngle)
    {
        return Vector3.Slerp(from, to, BoundedFraction(maxAngle, Vector3.Angle(from, to)));
    }

    public static Quaternion ConstantSlerp(Quaternion from, Quaternion to, float maxAngle)
    {
        return Quaternion.Slerp(from, to, BoundedFraction(maxAngle, Quaternion.Angle(from, to)));
    }

    // A zero step toward an equal input would be 0 / 0; nothing is left to turn, so the result is the target.
    static float BoundedFraction(float maxStep, float distance)
    {
        if (distance <= 0f)
            return 1f;
        return Math.Min(1f, maxStep / distance);
    }

    public static Vector3 ConstantLerp(Vector3 from, Vector3 to, float maxDistance)
    {
        return from + ClampLength(to - from, maxDistance);
    }

    public static Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
    {
        Vector3 a = Vector3.Lerp(p0, p1, t);
        Vector3 b = Vector3.Lerp(p1, p2, t);
        Vector3 c = Vector3.Lerp(p2, p3, t);
        return Vector3.Lerp(Vector3.Lerp(a, b, t), Vector3.Lerp(b, c, t), t);
    }

    // Line parameters of the two crossings, smaller first; null when the line
    // misses the sphere or has no direction to follow.
    public static float[] IntersectLineSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius)
    {
        float near, far;
        if (!IntersectLineSphere(origin, direction, center, radius, out near, out far))
            return null;
        return new float[] { near, far };
    }

    // The same without an array, for per-frame callers.
    public static bool IntersectLineSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, out float near,
                                           out float far)
    {
        near = far = 0f;
        float a = Vector3.Dot(direction, direction);
        if (a <= 0f)
            return false;
        float b = 2f * (Vector3.Dot(origin, direction) - Vector3.Dot(direction, center));
        float c = Vector3.Dot(origin, origin) + Vector3.Dot(center, center) - 2f * Vector3.Dot(origin, center) - radius * radius;
        float d = b * b - 4f * a * c;
        if (d < 0f)
            return false;
        float root = (float)Math.Sqrt(d);
        float t1 = (-b - root) / (2f * a);
        float t2 = (-b + root) / (2f * a);
        near = Math.Min(t1, t2);
        far = Math.Max(t1, t2);
        return true;
    }

    public static GameObject CreateTextLabel(Font font, string text, Vector3 position, float size, Color color)
    {
        GameObject label = new GameObject(LabelNamePrefix + text);
        TextMesh mesh = label.AddComponent(typeof(TextMesh)) as TextMesh;
        MeshRenderer renderer = label.AddComponent(typeof(MeshRenderer)) as MeshRenderer;
        mesh.font = font;
        renderer.material = font.material;
        renderer.material.color = color;
        mesh.text = text;
        label.transform.localScale = Vector3.one * size;
        label.transform.Translate(position);
        return label;
    }
}
