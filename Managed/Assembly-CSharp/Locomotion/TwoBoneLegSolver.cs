using ZorvoEngine;

// The exact solution for a hip, knee and ankle.
public class TwoBoneLegSolver : LegSolver
{
    public override void Solve(Transform[] bones, Vector3 target)
    {
        Transform hipBone = bones[0];
        Transform kneeBone = bones[1];
        Transform ankleBone = bones[2];
        Vector3 hip = hipBone.position;
        Vector3 oldKnee = kneeBone.position;
        Vector3 ankle = ankleBone.position;
        Vector3 bendHint = Vector3.Cross(ankle - hip, Vector3.Cross(ankle - hip, ankle - oldKnee));
        Vector3 knee = PlaceKnee(hip, target, (oldKnee - hip).magnitude, (ankle - oldKnee).magnitude, bendHint);
        hipBone.rotation = Quaternion.FromToRotation(oldKnee - hip, knee - hip) * hipBone.rotation;
        // The real target, even where the knee was placed for a nearer one.
        kneeBone.rotation = Quaternion.FromToRotation(ankleBone.position - kneeBone.position, target - knee) * kneeBone.rotation;
    }

    public Vector3 PlaceKnee(Vector3 hip, Vector3 target, float upperLength, float lowerLength, Vector3 bendHint)
    {
        Vector3 d = target - hip;
        float dist = d.magnitude;
        float longest = (upperLength + lowerLength) * 0.999f;
        float shortest = Mathf.Abs(upperLength - lowerLength) * 1.001f;
        if (dist > longest)
            dist = longest;
        if (dist < shortest)
            dist = shortest;
        Vector3 along = d.normalized;
        // A target on the hip gives no line to bend about, nor a distance to
        // divide by: the knee folds out along the hint.
        if (along == Vector3.zero || dist <= 0f)
            return hip + bendHint.normalized * upperLength;
        d = along * dist;
        float a = (dist * dist + upperLength * upperLength - lowerLength * lowerLength) / 2f / dist;
        float h = Mathf.Sqrt(Mathf.Max(0f, upperLength * upperLength - a * a));
        Vector3 side = Vector3.Cross(d, Vector3.Cross(bendHint, d));
        return hip + along * a + side.normalized * h;
    }
}
