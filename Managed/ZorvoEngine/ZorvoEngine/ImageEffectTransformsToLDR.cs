using System;

namespace ZorvoEngine
{
    // On OnRenderImage: the filter turns a high-dynamic-range picture into a low one.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ImageEffectTransformsToLDR : Attribute
    {
    }
}
