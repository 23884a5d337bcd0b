using System;

namespace ZorvoEngine
{
    // On OnRenderImage: the filter runs after the opaque geometry, before the transparent one.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectOpaque : Attribute
    {
    }
}
