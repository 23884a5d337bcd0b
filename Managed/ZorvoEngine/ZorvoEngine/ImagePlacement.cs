namespace ZorvoEngine
{
    // Where a control's image sits against its text.
    public enum ImagePlacement
    {
        ImageLeft = 0,
        ImageAbove = 1,
        ImageOnly = 2,
        TextOnly = 3
    }
}
