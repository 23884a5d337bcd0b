namespace ZorvoEngine
{
    // How time runs outside a clip's range: 1 and 8 hold at the ends, 2 repeats, 4 plays back and forth.
    public enum WrapMode
    {
        Default = 0,
        Once = 1,
        Clamp = 1,
        Loop = 2,
        PingPong = 4,
        ClampForever = 8
    }
}
