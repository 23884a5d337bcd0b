namespace ZorvoEngine
{
    // Where the capsule of a character controller touched something during its last move.
    public enum CollisionFlags
    {
        None = 0,
        Sides = 1,
        Above = 2,
        Below = 4
    }
}
