using System;

namespace ZorvoEngine
{
    // Stores every non-public field of the script class it marks; the engine finds this marker by name.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class SerializePrivateVariables : Attribute
    {
    }
}
