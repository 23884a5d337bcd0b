using System;
using ZorvoEngine;

// Batches two cubes from an array that also holds a null and a destroyed object.
public class BatchWithHoles : MonoBehaviour
{
    void Start()
    {
        GameObject first = GameObject.CreatePrimitive(PrimitiveType.Cube);
        GameObject second = GameObject.CreatePrimitive(PrimitiveType.Cube);
        second.transform.position = new Vector3(2f, 0f, 0f);
        GameObject gone = GameObject.CreatePrimitive(PrimitiveType.Cube);
        DestroyImmediate(gone);
        StaticBatchingUtility.Combine(new GameObject[] { first, null, gone, second }, null);
        Console.WriteLine("BatchWithHoles batched " + (first.renderer.staticBatchIndex != 0) + " " +
                          (first.renderer.staticBatchIndex == second.renderer.staticBatchIndex));
    }
}
