using System;
using ZorvoEngine;

// Hands meshes and textures input they must refuse, and prints what the
// engine did with it; the player must live through every case.
public class ContentAbuser : MonoBehaviour
{
    void Start()
    {
        Mesh mesh = new Mesh();
        mesh.vertices = new Vector3[] { Vector3.zero, Vector3.right, Vector3.up };
        mesh.triangles = new int[] { 0, 1, 2 };
        foreach (int count in new int[] { -5, 100000000, 1000000000, int.MaxValue })
        {
            mesh.subMeshCount = count;
            Console.WriteLine("ContentAbuser subMeshCount " + count + " gives " + mesh.subMeshCount);
        }

        BoneWeight[] weights = new BoneWeight[3];
        for (int i = 0; i < weights.Length; ++i)
            weights[i].weight0 = 1f;
        weights[1].boneIndex0 = -100000000;
        mesh.boneWeights = weights;
        Console.WriteLine("ContentAbuser boneWeights kept " + mesh.boneWeights.Length);

        Texture2D painted = new Texture2D(2, 2);
        byte[] png = painted.EncodeToPNG();
        Texture2D target = new Texture2D(1, 1);
        Console.WriteLine("ContentAbuser LoadImage png " + target.LoadImage(png) + " " + target.width);
        byte[] garbage = new byte[4096];
        for (int i = 0; i < garbage.Length; ++i)
            garbage[i] = (byte)(i * 37);
        Console.WriteLine("ContentAbuser LoadImage garbage " + target.LoadImage(garbage) + " " + target.width);

        Texture2D atlas = new Texture2D(1, 1);
        Texture2D[] inputs = new Texture2D[] { new Texture2D(8, 8), new Texture2D(8, 8) };
        Console.WriteLine("ContentAbuser pack padding -100 " + (atlas.PackTextures(inputs, -100, 64) == null));
        Console.WriteLine("ContentAbuser pack maximum -1 " + (atlas.PackTextures(inputs, 0, -1) == null));
        Texture2D[] many = new Texture2D[1000];
        for (int i = 0; i < many.Length; ++i)
            many[i] = new Texture2D(4, 4);
        Rect[] packed = atlas.PackTextures(many, 0, 16);
        Console.WriteLine("ContentAbuser pack 1000 into 16 " + (packed == null ? "null" : packed.Length + " " + atlas.width));
        Rect[] withNulls = atlas.PackTextures(new Texture2D[] { null, inputs[0], null }, 0, 64);
        Console.WriteLine("ContentAbuser pack with nulls " + withNulls.Length + " " + withNulls[0].width + " " + withNulls[1].width);
    }
}
