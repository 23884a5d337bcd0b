using System;
using ZorvoEngine;

// An image effect marked to run after the opaque objects: reports what its
// first call is given, without drawing.
public class OpaqueStageProbe : MonoBehaviour
{
    bool reported;

    [ImageEffectOpaque]
    void OnRenderImage(RenderTexture source, RenderTexture destination)
    {
        if (reported)
            return;
        reported = true;
        Console.WriteLine("OpaqueStageProbe source depth " + source.depth + " destination " +
                          (destination != null ? "depth " + destination.depth : "screen"));
    }
}
