namespace ZorvoEngine
{
    // Which targets a drive follows; the bits are the physics kit's.
    public enum JointDriveMode
    {
        None = 0,
        Position = 1,
        Velocity = 2,
        PositionAndVelocity = 3
    }
}
