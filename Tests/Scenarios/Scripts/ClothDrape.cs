using System;
using ZorvoEngine;

// Watches the interactive cloth "Sheet" fall onto the ball: reports its
// vertices and settings at the start, a clamped setting, and the highest and
// lowest vertex once it has had time to come to rest; then quits.
public class ClothDrape : MonoBehaviour
{
    InteractiveCloth cloth;
    int frames;
    float earlierTop;

    static void Report(string what)
    {
        Console.WriteLine("ClothDrape " + what);
    }

    static void Extent(Vector3[] vertices, out float lowest, out float highest)
    {
        lowest = float.MaxValue;
        highest = float.MinValue;
        foreach (Vector3 v in vertices)
        {
            lowest = Math.Min(lowest, v.y);
            highest = Math.Max(highest, v.y);
        }
    }

    void Start()
    {
        cloth = GameObject.Find("Sheet").GetComponent<InteractiveCloth>();
        float lowest, highest;
        Extent(cloth.vertices, out lowest, out highest);
        Report("start vertices " + cloth.vertices.Length + " normals " + cloth.normals.Length + " at " +
               highest.ToString("F2") + " mesh " + (cloth.mesh != null) + " gravity " + cloth.useGravity);
        cloth.stretchingStiffness = 1.5f;
        Report("stretching stiffness " + cloth.stretchingStiffness.ToString("F2"));
        cloth.friction = 0.8f;
        cloth.externalAcceleration = new Vector3(0.0f, 0.0f, 0.0f);
        Report("friction " + cloth.friction.ToString("F2") + " thickness " + cloth.thickness.ToString("F2"));
    }

    void Update()
    {
        ++frames;
        if (frames != 120 && frames != 150)
            return;
        float lowest, highest;
        Extent(cloth.vertices, out lowest, out highest);
        if (frames == 120)
        {
            earlierTop = highest;
            return;
        }
        // Held up by the ball, well below where it started, and no longer falling.
        bool resting = highest > 0.85f && highest < 1.3f && Math.Abs(highest - earlierTop) < 0.05f;
        Report("draped top " + resting + " hangs " + (lowest < highest - 0.5f) + " torn " + cloth.isTeared);
        Report("extent " + earlierTop.ToString("F2") + " then " + highest.ToString("F2") + " to " + lowest.ToString("F2"));
        Application.Quit();
    }
}
