using System;
using System.Collections;
using ZorvoEngine;

// Draws the bundle's textured quad over the screen at the end of every frame
// and prints the colour at the bottom-left corner on a frame before the GL
// context is lost (the input script loses it at 1.5 s of the frame clock, frame 45) and on one after.
public class ContextLossDrawer : MonoBehaviour
{
    const int FrameBefore = 5;
    const int FrameAfter = 150;

    IEnumerator Start()
    {
        Mesh mesh = (Mesh)Resources.Load("quad", typeof(Mesh));
        Material material = (Material)Resources.Load("unlit", typeof(Material));
        Texture2D read = new Texture2D(4, 4, TextureFormat.RGB24, false);
        while (Time.frameCount <= FrameAfter)
        {
            yield return new WaitForEndOfFrame();
            material.SetPass(0);
            Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
            if (Time.frameCount != FrameBefore && Time.frameCount != FrameAfter)
                continue;
            read.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
            Color32 pixel = read.GetPixel(1, 1);
            Console.WriteLine("ContextLossDrawer " + (Time.frameCount == FrameBefore ? "before" : "after") + " corner " +
                              pixel.r + " " + pixel.g + " " + pixel.b);
        }
        Application.Quit();
    }
}
