using System;

// Base of the blend-weight interpolators: holds the sample points, answers
// the trivial cases and treats float arrays as vectors of any dimension.
public class PointInterpolator
{
    const float FullTurn = 6.2831855f;

    public float[][] samplePoints;

    public PointInterpolator(float[][] samplePoints)
    {
        this.samplePoints = samplePoints;
    }

    public virtual float[] Interpolate(float[] point, bool normalize)
    {
        throw new NotImplementedException();
    }

    public virtual float[] Interpolate(float[] point)
    {
        return Interpolate(point, true);
    }

    // One sample, or a point on a sample, needs no computation; null otherwise.
    public float[] BasicChecks(float[] point)
    {
        if (samplePoints.Length == 1)
            return new float[] { 1f };
        for (int i = 0; i < samplePoints.Length; i++)
        {
            if (!Equal(point, samplePoints[i]))
                continue;
            float[] weights = new float[samplePoints.Length];
            weights[i] = 1f;
            return weights;
        }
        return null;
    }

    public static float SqrMagnitude(float[] a)
    {
        float sum = 0f;
        for (int i = 0; i < a.Length; i++)
            sum += a[i] * a[i];
        return sum;
    }

    public static float Magnitude(float[] a)
    {
        return (float)Math.Sqrt(SqrMagnitude(a));
    }

    public static float SqrDistance(float[] a, float[] b)
    {
        float sum = 0f;
        for (int i = 0; i < a.Length; i++)
            sum += (a[i] - b[i]) * (a[i] - b[i]);
        return sum;
    }

    public static float Distance(float[] a, float[] b)
    {
        return (float)Math.Sqrt(SqrDistance(a, b));
    }

    // A zero array has no direction and stays zero rather than turning into NaNs.
    public static float[] Normalized(float[] a)
    {
        float magnitude = Magnitude(a);
        return Multiply(a, magnitude > 0f ? 1f / magnitude : 0f);
    }

    public static bool Equal(float[] a, float[] b)
    {
        return SqrDistance(a, b) == 0f;
    }

    public static float[] Multiply(float[] a, float s)
    {
        float[] result = new float[a.Length];
        for (int i = 0; i < a.Length; i++)
            result[i] = a[i] * s;
        return result;
    }

    public static float Dot(float[] a, float[] b)
    {
        float sum = 0f;
        for (int i = 0; i < a.Length; i++)
            sum += a[i] * b[i];
        return sum;
    }

    public static float Angle(float[] a, float[] b)
    {
        float lengths = Magnitude(a) * Magnitude(b);
        if (lengths == 0f)
            return 0f;
        return (float)Math.Acos(Math.Max(-1f, Math.Min(1f, Dot(a, b) / lengths)));
    }

    // Angle counted all the way round, from the first two components.
    public static float FullAngle(float[] a, float[] b)
    {
        float angle = Angle(a, b);
        if (a[1] * b[0] - a[0] * b[1] > 0f)
            return FullTurn - angle;
        return angle;
    }

    public static float[] Add(float[] a, float[] b)
    {
        float[] result = new float[a.Length];
        for (int i = 0; i < a.Length; i++)
            result[i] = a[i] + b[i];
        return result;
    }

    public static float[] Subtract(float[] a, float[] b)
    {
        return Add(a, Multiply(b, -1f));
    }
}
