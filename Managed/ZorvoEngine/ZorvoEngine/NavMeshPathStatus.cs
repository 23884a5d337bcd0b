namespace ZorvoEngine
{
    // How far a planned path reaches.
    public enum NavMeshPathStatus
    {
        PathComplete = 0,
        PathPartial = 1,
        PathInvalid = 2,
    }
}
