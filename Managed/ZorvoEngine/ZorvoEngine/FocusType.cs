namespace ZorvoEngine
{
    // Only Keyboard takes part in keyboard navigation; values outside the
    // three count as Keyboard too.
    public enum FocusType
    {
        Native = 0,
        Keyboard = 1,
        Passive = 2
    }
}
