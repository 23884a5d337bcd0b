using System;

namespace ZorvoEngine
{
    // Marks a script class as editor-only; the engine refuses to attach it.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class EditorScriptAttribute : Attribute
    {
    }
}
