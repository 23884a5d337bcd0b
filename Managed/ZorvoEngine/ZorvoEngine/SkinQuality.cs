namespace ZorvoEngine
{
    // Bones blended per vertex; Auto follows the quality level.
    public enum SkinQuality
    {
        Auto = 0,
        Bone1 = 1,
        Bones2 = 2,
        Bones4 = 4
    }
}
