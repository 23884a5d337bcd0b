using System;
using ZorvoEngine;

// Queues a made mesh for drawing in front of the camera and destroys the
// mesh before the frame renders; then a second one that stays, and reports.
public class MeshGoneBeforeItsDraw : MonoBehaviour
{
    int frames;

    static Mesh Triangle()
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new Vector3[] { new Vector3(-1, -1, 0), new Vector3(0, 1, 0), new Vector3(1, -1, 0) };
        mesh.triangles = new int[] { 0, 1, 2 };
        return mesh;
    }

    void Update()
    {
        ++frames;
        if (frames == 3)
        {
            Mesh gone = Triangle();
            Graphics.DrawMesh(gone, new Vector3(0, 0, 5), Quaternion.identity, null, 0);
            DestroyImmediate(gone);
            Graphics.DrawMesh(Triangle(), new Vector3(0, 0, 5), Quaternion.identity, null, 0);
            Console.WriteLine("MeshGoneBeforeItsDraw queued two, destroyed one");
        }
        else if (frames == 6)
        {
            Console.WriteLine("MeshGoneBeforeItsDraw drew on");
            Application.Quit();
        }
    }
}
