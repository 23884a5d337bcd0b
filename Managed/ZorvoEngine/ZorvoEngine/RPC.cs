using System;

namespace ZorvoEngine
{
    // Marks a script method that other peers may call through the object's network view.
    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true)]
    public sealed class RPC : Attribute
    {
    }
}
