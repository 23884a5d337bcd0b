namespace ZorvoEngine
{
    // Where a named control lives, so that focus can be moved to it by name.
    internal sealed class KeyboardFocusRecord
    {
        // The window ID of a control that is inside no GUI window.
        internal const int kNoWindow = -1;

        internal readonly int windowID;
        internal readonly int controlID;
        internal readonly int scriptInstanceID;

        internal KeyboardFocusRecord(int windowID, int controlID, int scriptInstanceID)
        {
            this.windowID = windowID;
            this.controlID = controlID;
            this.scriptInstanceID = scriptInstanceID;
        }
    }
}
