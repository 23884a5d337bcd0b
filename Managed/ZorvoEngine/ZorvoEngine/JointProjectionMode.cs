namespace ZorvoEngine
{
    // How the physics kit pulls back a joint that drifted past its tolerances.
    public enum JointProjectionMode
    {
        None = 0,
        PositionAndRotation = 1,
        PositionOnly = 2
    }
}
