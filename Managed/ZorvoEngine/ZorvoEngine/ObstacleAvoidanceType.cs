namespace ZorvoEngine
{
    // How carefully an agent steers around the others; the number picks the crowd's setting.
    public enum ObstacleAvoidanceType
    {
        None = 0,
        LowQuality = 1,
        MediumQuality = 2,
        GoodQuality = 3,
        HighQuality = 4,
    }
}
