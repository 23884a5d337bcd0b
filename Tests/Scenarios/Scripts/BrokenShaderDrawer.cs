using System;
using System.Collections;
using ZorvoEngine;

// Draws a quad over the screen with the bundle's material, whose shader text
// does not parse, and prints the colour read back; then warms every shader up.
public class BrokenShaderDrawer : MonoBehaviour
{
    IEnumerator Start()
    {
        Material material = (Material)Resources.Load("broken", typeof(Material));
        Console.WriteLine("BrokenShaderDrawer shader " + material.shader.name + " supported " +
                          material.shader.isSupported + " passes " + material.passCount);

        // On the near plane: without a camera nothing clears the depth
        // buffer, and the error shader tests depth.
        Mesh quad = new Mesh();
        quad.vertices = new Vector3[] {
            new Vector3(-1, -1, -1), new Vector3(1, -1, -1), new Vector3(1, 1, -1), new Vector3(-1, 1, -1)
        };
        quad.triangles = new int[] { 0, 1, 2, 0, 2, 3 };

        yield return new WaitForEndOfFrame();
        Console.WriteLine("BrokenShaderDrawer pass " + material.SetPass(0));
        Graphics.DrawMeshNow(quad, Matrix4x4.identity);
        Texture2D read = new Texture2D(4, 4, TextureFormat.RGB24, false);
        read.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
        Color32 pixel = read.GetPixel(1, 1);
        Console.WriteLine("BrokenShaderDrawer texel " + pixel.r + " " + pixel.g + " " + pixel.b);

        Shader.WarmupAllShaders();
        Console.WriteLine("BrokenShaderDrawer warmed up");
    }
}
