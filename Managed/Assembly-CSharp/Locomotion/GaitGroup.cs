using ZorvoEngine;

// Motions of one group name, blended by the character's velocity.
public class GaitGroup
{
    public string name;
    public CycleMotion[] motions;
    public PointInterpolator interpolator;

    public float[] GetMotionWeights(Vector3 velocity)
    {
        return interpolator.Interpolate(new float[] { velocity.x, velocity.y, velocity.z });
    }
}
