using System;
using ZorvoEngine;

// Waits until the boxes resting on the floor have gone to sleep, then writes
// a pose into each in its own way: the body's rotation, the transform's
// rotation, MoveRotation, and the body's position lifted one unit. A
// second later it reports where each transform and body stand, and quits.
public class SleepingPoseWrites : MonoBehaviour
{
    static readonly string[] Names = { "ByBody", "ByTransform", "ByMove", "Lifted" };
    int stepsSinceWrite = -1;
    int steps;

    static Rigidbody Body(string name)
    {
        return GameObject.Find(name).GetComponent<Rigidbody>();
    }

    static string Describe(Quaternion q)
    {
        return q.eulerAngles.y.ToString("F1");
    }

    void FixedUpdate()
    {
        ++steps;
        if (stepsSinceWrite < 0)
        {
            foreach (string name in Names)
                if (!Body(name).IsSleeping())
                {
                    if (steps == 1000)
                    {
                        Console.WriteLine("SleepingPoseWrites " + name + " never slept");
                        Application.Quit();
                    }
                    return;
                }
            Quaternion turned = Quaternion.AngleAxis(30f, Vector3.up);
            Body("ByBody").rotation = turned;
            GameObject.Find("ByTransform").transform.rotation = turned;
            Body("ByMove").MoveRotation(turned);
            Rigidbody lifted = Body("Lifted");
            lifted.position = lifted.position + Vector3.up;
            stepsSinceWrite = 0;
            return;
        }
        if (++stepsSinceWrite == 1)
        {
            Transform liftedTransform = GameObject.Find("Lifted").transform;
            Console.WriteLine("SleepingPoseWrites lifted after a step " + liftedTransform.position.y.ToString("F1") + " awake " + !Body("Lifted").IsSleeping());
        }
        if (stepsSinceWrite < 50)
            return;
        foreach (string name in new string[] { "ByBody", "ByTransform", "ByMove" })
            Console.WriteLine("SleepingPoseWrites " + name + " transform " + Describe(GameObject.Find(name).transform.rotation) + " body " +
                              Describe(Body(name).rotation));
        Console.WriteLine("SleepingPoseWrites lifted landed " + GameObject.Find("Lifted").transform.position.y.ToString("F1") + " body " +
                          Body("Lifted").position.y.ToString("F1"));
        Application.Quit();
    }
}
