using System;
using ZorvoEngine;

// Reads the level's "Pipeline" component of the object "Works" and adds another one.
public class PipelineReader : MonoBehaviour
{
    void Start()
    {
        GameObject works = GameObject.Find("Works");
        Component loaded = works.GetComponent("Pipeline");
        Console.WriteLine("PipelineReader loaded " + (loaded != null) + " on " + (loaded != null ? loaded.gameObject.name : "-"));
        Component added = gameObject.AddComponent("Pipeline");
        Console.WriteLine("PipelineReader added " + (added != null) + " " + (gameObject.GetComponent("Pipeline") == added));
    }
}
