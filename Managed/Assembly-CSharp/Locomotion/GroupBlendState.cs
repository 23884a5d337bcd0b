using ZorvoEngine;

// A gait group's animation state and the weights it last gave its motions.
public class GroupBlendState
{
    public AnimationState state;
    public AnimationState[] motionStates;
    public float[] motionWeights;
    public float weight;
    public int dominantMotion;
}
