using System;
using ZorvoEngine;

// Batches the cubes under "Cubes" and reports what each renderer now draws
// from; "Loose" lies outside the root and stays on its own mesh.
public class StaticBatchGroup : MonoBehaviour
{
    void Start()
    {
        StaticBatchingUtility.Combine(GameObject.Find("Cubes"));
        Renderer left = GameObject.Find("Left").renderer;
        Renderer right = GameObject.Find("Right").renderer;
        Renderer loose = GameObject.Find("Loose").renderer;
        Mesh combined = GameObject.Find("Left").GetComponent<MeshFilter>().sharedMesh;
        Console.WriteLine("StaticBatchGroup indices " + (left.staticBatchIndex == combined.GetInstanceID()) + " " +
                          (right.staticBatchIndex == left.staticBatchIndex) + " " + loose.staticBatchIndex);
        Console.WriteLine("StaticBatchGroup mesh " + combined.name + " " + combined.vertexCount + " " +
                          combined.subMeshCount + " root " + left.staticBatchRootTransform.name);
        Console.WriteLine("StaticBatchGroup loose mesh " + GameObject.Find("Loose").GetComponent<MeshFilter>().sharedMesh.name);
    }
}
