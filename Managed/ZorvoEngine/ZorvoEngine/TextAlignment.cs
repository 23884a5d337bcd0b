namespace ZorvoEngine
{
    // How the lines of a text block line up with one another.
    public enum TextAlignment
    {
        Left = 0,
        Center = 1,
        Right = 2
    }
}
