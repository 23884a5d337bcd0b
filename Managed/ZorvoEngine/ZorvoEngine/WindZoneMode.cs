namespace ZorvoEngine
{
    public enum WindZoneMode
    {
        // Along the zone's forward axis everywhere.
        Directional = 0,
        // Outwards from the zone's position, fading to nothing at its radius.
        Spherical = 1,
    }
}
