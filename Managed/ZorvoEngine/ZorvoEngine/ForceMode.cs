namespace ZorvoEngine
{
    // How AddForce treats its vector.
    public enum ForceMode
    {
        Force = 0,
        Impulse = 1,
        VelocityChange = 2,
        Acceleration = 5
    }
}
