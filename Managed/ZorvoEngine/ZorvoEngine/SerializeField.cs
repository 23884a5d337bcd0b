using System;

namespace ZorvoEngine
{
    // Stores a non-public script field with the scene; the engine finds this marker by name.
    [AttributeUsage(AttributeTargets.Field)]
    public sealed class SerializeField : Attribute
    {
    }
}
