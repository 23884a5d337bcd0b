using System;
using System.Collections;
using ZorvoEngine;

// Draws the bundle's quad with the bundle's material at the end of the frame,
// placed four ways so that each texel of its 2 x 2 texture in turn covers the
// screen's bottom-left corner, and prints the colour read back there each time.
public class MeshDrawer : MonoBehaviour
{
    Texture2D read;

    string ReadCorner()
    {
        read.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
        Color32 pixel = read.GetPixel(1, 1);
        return pixel.r + " " + pixel.g + " " + pixel.b;
    }

    static Matrix4x4 Shift(float x, float y)
    {
        return Matrix4x4.TRS(new Vector3(x, y, 0f), Quaternion.identity, Vector3.one);
    }

    IEnumerator Start()
    {
        Mesh mesh = (Mesh)Resources.Load("quad", typeof(Mesh));
        Material material = (Material)Resources.Load("unlit", typeof(Material));
        Console.WriteLine("MeshDrawer loaded " + (mesh != null) + " " + (material != null));

        Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
        Graphics.DrawMeshNow(null, Vector3.zero, Quaternion.identity);
        Console.WriteLine("MeshDrawer before SetPass returned");

        read = new Texture2D(4, 4, TextureFormat.RGB24, false);
        yield return new WaitForEndOfFrame();
        Console.WriteLine("MeshDrawer pass " + material.SetPass(0));
        Graphics.DrawMeshNow(mesh, Matrix4x4.identity);
        Console.WriteLine("MeshDrawer texel 0 0 " + ReadCorner());
        Graphics.DrawMeshNow(mesh, Shift(-1.5f, 0f), 0);
        Console.WriteLine("MeshDrawer texel 1 0 " + ReadCorner());
        Graphics.DrawMeshNow(mesh, Shift(0f, -1.5f));
        Console.WriteLine("MeshDrawer texel 0 1 " + ReadCorner());
        // A half turn about z puts the quad's top-right corner at the bottom left.
        Graphics.DrawMeshNow(mesh, Vector3.zero, new Quaternion(0f, 0f, 1f, 0f));
        Console.WriteLine("MeshDrawer texel 1 1 " + ReadCorner());
        try
        {
            Graphics.DrawMeshNow(null, Matrix4x4.identity);
            Console.WriteLine("MeshDrawer null mesh drawn");
        }
        catch (NullReferenceException)
        {
            Console.WriteLine("MeshDrawer null mesh NullReferenceException");
        }
    }
}
