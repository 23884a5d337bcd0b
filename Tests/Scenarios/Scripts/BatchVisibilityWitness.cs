using System;
using ZorvoEngine;

// Two cubes under "Batch" in view of a camera; at frame 3 they are batched
// statically. Each cube reports its visibility messages with the frame.
public class BatchVisibilityWitness : MonoBehaviour
{
    GameObject m_Root;

    void Start()
    {
        GameObject eye = new GameObject("Eye", typeof(Camera));
        eye.transform.position = new Vector3(0f, 0f, -6f);
        m_Root = new GameObject("Batch");
        for (int i = 0; i < 2; ++i)
        {
            GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
            cube.name = "Batched" + i;
            cube.transform.parent = m_Root.transform;
            cube.transform.position = new Vector3(i * 2f - 1f, 0f, 0f);
            cube.AddComponent<VisibilityReporter>();
        }
    }

    void Update()
    {
        if (Time.frameCount != 3)
            return;
        StaticBatchingUtility.Combine(m_Root);
        Console.WriteLine("BatchVisibilityWitness combined at frame 3 index " +
                          (GameObject.Find("Batched0").renderer.staticBatchIndex != 0));
    }
}

public class VisibilityReporter : MonoBehaviour
{
    void OnBecameVisible()
    {
        Console.WriteLine("BatchVisibilityWitness " + name + " visible at frame " + Time.frameCount);
    }

    void OnBecameInvisible()
    {
        Console.WriteLine("BatchVisibilityWitness " + name + " invisible at frame " + Time.frameCount);
    }
}
