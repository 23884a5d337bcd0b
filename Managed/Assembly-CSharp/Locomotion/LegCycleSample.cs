using ZorvoEngine;

// Where one foot is at one sample of an analysed cycle, in character space.
public class LegCycleSample
{
    public Matrix4x4 ankleMatrix;
    public Vector3 heel;
    public Matrix4x4 toeMatrix;
    public Vector3 toetip;
    public Vector3 middle;
    // 0 with the weight on the heel, 1 on the toe tip.
    public float balance;
    public Vector3 footBase;
    // x sideways, y over the ground, z progress along the cycle.
    public Vector3 footBaseNormalized;
}

public delegate Vector3 SampleVector3Selector(LegCycleSample sample);

public delegate float SampleFloatSelector(LegCycleSample sample);
