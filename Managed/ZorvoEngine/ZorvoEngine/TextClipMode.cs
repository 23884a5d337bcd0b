namespace ZorvoEngine
{
    // Whether content that does not fit its control is cut at the padded rectangle.
    public enum TextClipMode
    {
        Overflow = 0,
        Clip = 1
    }
}
