using System;

namespace ZorvoEngine
{
    // Links a script to a manual topic; the player keeps no manual, so the topic is dropped.
    [AttributeUsage(AttributeTargets.Class | AttributeTargets.Method)]
    public sealed class DocumentedAttribute : Attribute
    {
        public DocumentedAttribute(string topic)
        {
        }
    }
}
