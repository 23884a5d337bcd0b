using System;

namespace ZorvoEngine
{
    // The four hide-flag bits an engine object keeps; the object searches leave out DontSave.
    [Flags]
    public enum HideFlags
    {
        HideInHierarchy = 1,
        HideInInspector = 2,
        DontSave = 4,
        NotEditable = 8,
        HideAndDontSave = 13
    }
}
