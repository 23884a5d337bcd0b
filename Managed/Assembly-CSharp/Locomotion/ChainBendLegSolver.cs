using ZorvoEngine;

// Bends every inner joint of a chain of any length together, searching for
// the amount of bend that puts the end at the target's distance, then aims
// the chain at the target.
public class ChainBendLegSolver : LegSolver
{
    const float BendStep = 30f;

    public int maxIterations = 100;

    // Scratch of the last chain's size, so that solving every frame allocates nothing; no result carries over.
    Vector3[] axes = new Vector3[0];
    float[] angles = new float[0];
    Quaternion[] rotations = new Quaternion[0];

    public override void Solve(Transform[] bones, Vector3 target)
    {
        Transform root = bones[0];
        Transform end = bones[bones.Length - 1];
        // Two bones at least: the runtime's range check, before anything changes.
        Transform second = bones[1];
        int joints = bones.Length - 2;
        if (axes.Length != joints)
        {
            axes = new Vector3[joints];
            angles = new float[joints];
            rotations = new Quaternion[joints];
        }
        for (int j = 0; j < joints; ++j)
        {
            Vector3 upper = bones[j + 1].position - bones[j].position;
            Vector3 lower = bones[j + 2].position - bones[j + 1].position;
            axes[j] = Quaternion.Inverse(bones[j].rotation) * Vector3.Cross(upper, lower).normalized;
            angles[j] = Vector3.Angle(upper, -lower);
            rotations[j] = bones[j + 1].localRotation;
        }
        float length = (second.position - root.position).magnitude;
        for (int k = 1; k < bones.Length - 1; ++k)
            length += (bones[k + 1].position - bones[k].position).magnitude;
        positionAccuracy = length * 0.001f;

        float current = (end.position - root.position).magnitude;
        float wanted = (target - root.position).magnitude;
        bool straightening = current < wanted;
        bool passed = straightening;
        float lo = 0f, hi = 1f;
        for (int rounds = 0; Mathf.Abs(current - wanted) > positionAccuracy && rounds < maxIterations; ++rounds)
        {
            float t = passed ? (lo + hi) / 2f : hi;
            for (int j = 0; j < joints; ++j)
            {
                float bent = straightening ? 180f + (angles[j] - 180f) * Mathf.Clamp01(t) : angles[j] - BendStep * t;
                bones[j + 1].localRotation = Quaternion.AngleAxis(angles[j] - bent, axes[j]) * rotations[j];
            }
            current = (end.position - root.position).magnitude;
            if (current < wanted)
                passed = true;
            if (passed)
            {
                if (current < wanted)
                    hi = t;
                else
                    lo = t;
                if (hi < 0.01f)
                    break;
            }
            else
            {
                lo = hi;
                hi += 1f;
            }
        }

        Vector3 from = end.position - root.position;
        Vector3 to = target - root.position;
        root.rotation = Quaternion.AngleAxis(Vector3.Angle(from, to), Vector3.Cross(from, to)) * root.rotation;
    }
}
