using System;

namespace ZorvoEngine
{
    // The engine finds this marker by name.
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class HideInInspector : Attribute
    {
    }
}
