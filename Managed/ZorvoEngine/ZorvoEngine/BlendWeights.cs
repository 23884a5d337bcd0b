namespace ZorvoEngine
{
    // How many bones move each skinned vertex.
    public enum BlendWeights
    {
        OneBone = 1,
        TwoBones = 2,
        FourBones = 4
    }
}
