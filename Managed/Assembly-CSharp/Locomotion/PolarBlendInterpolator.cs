using ZorvoEngine;

// Blends velocities as directions with lengths: between two samples the
// weight falls with the angle turned and the change of length, measured in
// the plane the pair spans.
public class PolarBlendInterpolator : PointInterpolator
{
    const float DegreesToRadians = 0.017453292f;
    // Beyond this the pair is nearly opposite and its plane is unreliable.
    const float SignedAngleLimit = 3.1101768f;

    public PolarBlendInterpolator(float[][] samplePoints) : base(samplePoints)
    {
    }

    public override float[] Interpolate(float[] point, bool normalize)
    {
        // Checked first: comparing a longer point with the samples would run past their ends.
        if (point.Length != 2 && point.Length != 3)
            return null;
        float[] trivial = BasicChecks(point);
        if (trivial != null)
            return trivial;

        Vector3 p = ToVector(point, point.Length);
        Vector3[] samples = new Vector3[samplePoints.Length];
        for (int i = 0; i < samples.Length; i++)
            samples[i] = ToVector(samplePoints[i], point.Length);

        float[] weights = new float[samples.Length];
        float sum = 0f;
        for (int i = 0; i < samples.Length; i++)
        {
            float value = 1f;
            bool beyondAnother = false;
            for (int j = 0; j < samples.Length && !beyondAnother; j++)
            {
                if (j == i)
                    continue;
                float h;
                if (!PairWeight(p, samples[i], samples[j], out h))
                    continue;
                if (h < 0f)
                    beyondAnother = true;
                else
                    value = System.Math.Min(value, h);
            }
            weights[i] = beyondAnother ? 0f : value;
            sum += weights[i];
        }

        // All-zero weights cannot be scaled to sum 1; they are returned as they are.
        if (normalize && sum > 0f)
        {
            for (int i = 0; i < weights.Length; i++)
                weights[i] /= sum;
        }
        return weights;
    }

    static Vector3 ToVector(float[] components, int dimension)
    {
        return new Vector3(components[0], components[1], dimension == 3 ? components[2] : 0f);
    }

    static float AngleRadians(Vector3 a, Vector3 b)
    {
        return Vector3.Angle(a, b) * DegreesToRadians;
    }

    // How much of sample i's weight survives toward sample j; false when the
    // two samples coincide and so say nothing about the point.
    static bool PairWeight(Vector3 p, Vector3 si, Vector3 sj, out float h)
    {
        h = 0f;
        float angleFactor = 2f;
        float angleIJ;
        float angleIP;
        Vector3 q = p;
        if (si == Vector3.zero)
        {
            angleIJ = AngleRadians(p, sj);
            angleIP = 0f;
            angleFactor = 1f;
        }
        else if (sj == Vector3.zero)
        {
            angleIJ = AngleRadians(p, si);
            angleIP = angleIJ;
            angleFactor = 1f;
        }
        else
        {
            angleIJ = AngleRadians(si, sj);
            if (angleIJ <= 0f)
            {
                angleIP = 0f;
            }
            else if (p == Vector3.zero)
            {
                angleIP = angleIJ;
            }
            else
            {
                Vector3 normal = Vector3.Cross(si, sj);
                q = LocomotionUtil.ProjectOntoPlane(p, normal);
                angleIP = AngleRadians(si, q);
                if (angleIJ < SignedAngleLimit && Vector3.Dot(Vector3.Cross(si, q), normal) < 0f)
                    angleIP = -angleIP;
            }
        }

        float averageLength = (si.magnitude + sj.magnitude) / 2f;
        if (!(averageLength > 0f))
            return false;
        float ri = si.magnitude / averageLength;
        float rj = sj.magnitude / averageLength;
        float rq = q.magnitude / averageLength;
        Vector3 u = new Vector3(angleIJ * angleFactor, rj - ri, 0f);
        Vector3 v = new Vector3(angleIP * angleFactor, rq - ri, 0f);
        float sqrLengthU = Vector3.Dot(u, u);
        if (!(sqrLengthU > 0f))
            return false;
        h = 1f - Vector3.Dot(u, v) / sqrLengthU;
        return true;
    }
}
