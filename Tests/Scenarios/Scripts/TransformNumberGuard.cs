using System;
using ZorvoEngine;

// Gives a transform positions, rotations and scales that are not numbers, in
// the ways scripts set them, and prints the pose it keeps.
public class TransformNumberGuard : MonoBehaviour
{
    void Start()
    {
        Transform parent = new GameObject("GuardParent").transform;
        Transform t = new GameObject("Guarded").transform;
        t.parent = parent;
        parent.position = new Vector3(1, 0, 0);
        t.localPosition = new Vector3(0, 2, 0);
        t.localScale = new Vector3(2, 2, 2);

        t.position = new Vector3(float.NaN, 0, 0);
        t.localPosition = new Vector3(0, float.PositiveInfinity, 0);
        t.rotation = new Quaternion(float.NaN, 0, 0, 1);
        t.localRotation = new Quaternion(0, float.NaN, 0, 1);
        t.localScale = new Vector3(1, float.NaN, 1);
        t.localEulerAngles = new Vector3(float.NaN, 0, 0);
        t.eulerAngles = new Vector3(0, float.NegativeInfinity, 0);
        t.Translate(new Vector3(float.NaN, 0, 0));
        t.Rotate(new Vector3(float.PositiveInfinity, 0, 0));
        t.LookAt(new Vector3(float.NaN, 0, 0));

        Vector3 p = t.position;
        Quaternion q = t.localRotation;
        Vector3 s = t.localScale;
        Console.WriteLine("TransformNumberGuard kept " + p.x.ToString("0.00") + " " + p.y.ToString("0.00") + " " +
                          p.z.ToString("0.00") + " rotation " + q.w.ToString("0.00") + " scale " + s.y.ToString("0.00"));
        Application.Quit();
    }
}
