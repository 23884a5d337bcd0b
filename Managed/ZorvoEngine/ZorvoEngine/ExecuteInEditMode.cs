using System;

namespace ZorvoEngine
{
    // Scripts that would also run outside play mode; the player always plays.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class ExecuteInEditMode : Attribute
    {
    }
}
