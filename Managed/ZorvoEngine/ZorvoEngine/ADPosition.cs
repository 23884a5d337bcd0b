namespace ZorvoEngine
{
    public enum ADPosition
    {
        Manual = 0,
        Top = 1,
        Bottom = 2
    }
}
