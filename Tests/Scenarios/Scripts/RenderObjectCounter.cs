using System;
using ZorvoEngine;

// Counts its OnRenderObject calls and the frames it has seen, and reports
// both with the camera that was current in the first call; in frame 3 it
// disables itself, after which the calls stop.
public class RenderObjectCounter : MonoBehaviour
{
    int calls;
    int frames;
    string firstCamera = "none";

    void OnRenderObject()
    {
        if (!enabled)
            Console.WriteLine("RenderObjectCounter called while disabled");
        if (calls++ == 0)
            firstCamera = Camera.current != null ? Camera.current.name : "null";
    }

    void Update()
    {
        ++frames;
        Console.WriteLine("RenderObjectCounter frame " + frames + " calls " + calls + " camera " + firstCamera);
        if (frames == 3)
            enabled = false;
    }

    void OnDisable()
    {
        Console.WriteLine("RenderObjectCounter disabled after " + calls);
    }
}
