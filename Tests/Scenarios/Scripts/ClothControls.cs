using System;
using ZorvoEngine;

// Drives the interactive cloth "Sheet": sets and reads back every setting
// (one out of range), attaches it to the collider "Bar" along its back edge
// and reports it hanging there, detaches and pushes it up, then switches it
// off and reports it frozen; then quits.
public class ClothControls : MonoBehaviour
{
    InteractiveCloth cloth;
    int frames;
    float meanBeforePush;
    Vector3[] whenDisabled;

    static void Report(string what)
    {
        Console.WriteLine("ClothControls " + what);
    }

    static float Mean(Vector3[] vertices, out float lowest, out float highest)
    {
        float sum = 0.0f;
        lowest = float.MaxValue;
        highest = float.MinValue;
        foreach (Vector3 v in vertices)
        {
            sum += v.y;
            lowest = Math.Min(lowest, v.y);
            highest = Math.Max(highest, v.y);
        }
        return sum / vertices.Length;
    }

    void Start()
    {
        cloth = GameObject.Find("Sheet").GetComponent<InteractiveCloth>();
        cloth.damping = 0.1f;
        cloth.bendingStiffness = -1.0f;
        cloth.selfCollision = true;
        cloth.randomAcceleration = new Vector3(0.5f, 0.0f, 0.0f);
        cloth.density = 2.0f;
        cloth.pressure = 0.0f;
        cloth.collisionResponse = 0.5f;
        cloth.tearFactor = 0.0f;
        cloth.attachmentTearFactor = 0.5f;
        cloth.attachmentResponse = 0.3f;
        Report("settings damping " + cloth.damping.ToString("F2") + " bending " + cloth.bendingStiffness.ToString("F2") +
               " self " + cloth.selfCollision + " random " + cloth.randomAcceleration.x.ToString("F2") + " density " +
               cloth.density.ToString("F2") + " response " + cloth.collisionResponse.ToString("F2") + " tear " +
               cloth.tearFactor.ToString("F2") + " attachment " + cloth.attachmentTearFactor.ToString("F2") + " " +
               cloth.attachmentResponse.ToString("F2") + " enabled " + cloth.enabled);
        ClothRenderer renderer = GameObject.Find("Sheet").GetComponent<ClothRenderer>();
        bool pausedAtFirst = renderer.pauseWhenNotVisible;
        renderer.pauseWhenNotVisible = false;
        Report("renderer pauses when not visible " + pausedAtFirst + " then " + renderer.pauseWhenNotVisible);
        cloth.randomAcceleration = new Vector3(0.0f, 0.0f, 0.0f);
        // Not a number is refused with the message; the cloth keeps what it had.
        cloth.externalAcceleration = new Vector3(float.NaN, 0.0f, 0.0f);
        Report("not a number refused " + cloth.externalAcceleration.x.ToString("F2"));
        cloth.AttachToCollider(GameObject.Find("Bar").GetComponent<Collider>());
    }

    void Update()
    {
        ++frames;
        float lowest, highest;
        if (frames == 90)
        {
            meanBeforePush = Mean(cloth.vertices, out lowest, out highest);
            Report("hangs from the bar " + (highest > 1.4f && highest < 1.6f) + " down to " + (lowest < 0.5f));
            Report("hanging " + highest.ToString("F2") + " to " + lowest.ToString("F2"));
            cloth.DetachFromCollider(GameObject.Find("Bar").GetComponent<Collider>());
            cloth.useGravity = false;
            cloth.AddForceAtPosition(new Vector3(0.0f, 4.0f, 0.0f), new Vector3(0.0f, 0.5f, -1.25f), 10.0f,
                                     ForceMode.VelocityChange);
        }
        else if (frames == 100)
        {
            float mean = Mean(cloth.vertices, out lowest, out highest);
            Report("pushed up " + (mean > meanBeforePush + 0.1f));
            cloth.enabled = false;
            whenDisabled = cloth.vertices;
        }
        else if (frames == 110)
        {
            Vector3[] now = cloth.vertices;
            bool frozen = true;
            for (int i = 0; i < now.Length; ++i)
                frozen &= now[i] == whenDisabled[i];
            Report("disabled frozen " + frozen + " enabled " + cloth.enabled);
            Application.Quit();
        }
    }
}
