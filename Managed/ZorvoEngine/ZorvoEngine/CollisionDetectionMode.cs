namespace ZorvoEngine
{
    // How a body's contacts are found: at each step's end, or along the way for fast bodies.
    public enum CollisionDetectionMode
    {
        Discrete = 0,
        Continuous = 1,
        ContinuousDynamic = 2
    }
}
