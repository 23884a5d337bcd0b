using System;
using ZorvoEngine;

// Linear curves over a span, over no span without a rise, and over no span
// with one: their keys and what they evaluate to.
public class LinearCurveMaker : MonoBehaviour
{
    static string Keys(AnimationCurve curve)
    {
        string text = "keys " + curve.length;
        foreach (Keyframe key in curve.keys)
            text += " (" + key.time + " " + key.value + " " + key.inSlope + " " + key.outSlope + ")";
        return text;
    }

    void Start()
    {
        AnimationCurve ramp = AnimationCurve.CreateLinear(0, 0, 2, 4);
        Console.WriteLine("LinearCurveMaker ramp " + Keys(ramp) + " at 1 " + ramp.Evaluate(1).ToString("0.00"));
        AnimationCurve point = AnimationCurve.CreateLinear(1, 1, 1, 1);
        Console.WriteLine("LinearCurveMaker point " + Keys(point) + " at 0 " + point.Evaluate(0).ToString("0.00") +
                          " at 1 " + point.Evaluate(1).ToString("0.00") + " at 2 " + point.Evaluate(2).ToString("0.00"));
        AnimationCurve step = AnimationCurve.CreateLinear(1, 1, 1, 3);
        Console.WriteLine("LinearCurveMaker step " + Keys(step) + " at 0 " + step.Evaluate(0).ToString("0.00") +
                          " at 2 " + step.Evaluate(2).ToString("0.00"));
        Application.Quit();
    }
}
