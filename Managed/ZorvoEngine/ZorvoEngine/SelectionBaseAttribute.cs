using System;

namespace ZorvoEngine
{
    // Marks the object picked first in an editor's scene view; nothing in the player reads it.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class SelectionBaseAttribute : Attribute
    {
    }
}
