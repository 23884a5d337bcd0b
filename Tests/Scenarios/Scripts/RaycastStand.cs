using System;
using ZorvoEngine;

// A body held upright on a raycast collider: reports the ray read back, how
// high the body stands on it, then lengthens the ray and reports again.
public class RaycastStand : MonoBehaviour
{
    RaycastCollider ray;
    int fixedSteps;

    static void Report(string what)
    {
        Console.WriteLine("RaycastStand " + what);
    }

    void Start()
    {
        ray = GetComponent<RaycastCollider>();
        GetComponent<Rigidbody>().freezeRotation = true;
        Report("ray " + ray.length.ToString("F1") + " centre " + ray.center.y.ToString("F1"));
    }

    void FixedUpdate()
    {
        ++fixedSteps;
        if (fixedSteps == 100)
        {
            Report("stands at " + transform.position.y.ToString("F2"));
            ray.length = 1.5f;
        }
        if (fixedSteps == 200)
        {
            Report("lengthened to " + ray.length.ToString("F1") + " stands at " + transform.position.y.ToString("F2"));
            Application.Quit();
        }
    }
}
