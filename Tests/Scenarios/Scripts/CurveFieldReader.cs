using System;
using System.Globalization;
using ZorvoEngine;

// Prints the curves and the layer mask its fields were given by the bundle:
// one curve field held null before the read, the other a curve of its own.
public class CurveFieldReader : MonoBehaviour
{
    public AnimationCurve created;
    public AnimationCurve replaced = AnimationCurve.CreateLinear(0.0f, 5.0f, 1.0f, 5.0f);
    public LayerMask mask;

    static string Number(float value)
    {
        return value.ToString("0.###", CultureInfo.InvariantCulture);
    }

    static void Report(string name, AnimationCurve curve)
    {
        if (curve == null)
        {
            Console.WriteLine(name + " is null");
            return;
        }
        string line = name + " keys " + curve.length + ", pre " + curve.preWrapMode + ", post " + curve.postWrapMode +
                      ", values";
        foreach (float time in new float[] { -0.25f, 0.0f, 0.5f, 1.0f, 1.5f, 3.0f })
            line += " " + Number(time) + ":" + Number(curve.Evaluate(time));
        Console.WriteLine(line);
    }

    void Start()
    {
        Report("created", created);
        Report("replaced", replaced);
        Keyframe last = replaced[replaced.length - 1];
        Console.WriteLine("replaced last key " + Number(last.time) + " " + Number(last.value) + " slopes " +
                          Number(last.inSlope) + " " + Number(last.outSlope));
        Console.WriteLine("mask " + mask.value + ", layer 8 " + ((mask.value & (1 << 8)) != 0));
        Application.Quit();
    }
}
