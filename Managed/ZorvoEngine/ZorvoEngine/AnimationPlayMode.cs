namespace ZorvoEngine
{
    // The play mode of the older Play overloads; Queue plays the state after the others.
    public enum AnimationPlayMode
    {
        Stop = 0,
        Queue = 1,
        Mix = 2
    }
}
