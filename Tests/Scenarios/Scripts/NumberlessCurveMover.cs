using System;
using ZorvoEngine;

// Tries to add, move and set keys without a number on a curve and to make a
// curve of them, then gives the cube "Mover" a clip of the curve beside a y
// curve, and samples it at its end.
public class NumberlessCurveMover : MonoBehaviour
{
    void Start()
    {
        Transform mover = GameObject.Find("Mover").transform;
        AnimationCurve x = AnimationCurve.CreateLinear(0, -1.5f, 1, 1.5f);
        Console.WriteLine("NumberlessCurveMover added " + x.AddKey(0.5f, float.NaN) + " " +
                          x.AddKey(new Keyframe(0.5f, 0, float.NaN, 0)) + " keys " + x.length);
        Console.WriteLine("NumberlessCurveMover moved to " + x.MoveKey(1, new Keyframe(float.NaN, 0)) + " keys " +
                          x.length + " last at " + x[1].time.ToString("0.00"));
        x.keys = new Keyframe[] { x[0], new Keyframe(0.5f, float.NaN), x[1] };
        AnimationCurve made = new AnimationCurve(new Keyframe(0, 1), new Keyframe(0.5f, 0, 0, float.NaN));
        Console.WriteLine("NumberlessCurveMover set keys " + x.length + " made keys " + made.length);
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", x);
        clip.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.CreateLinear(0, 0, 1, 1));
        Animation animation = mover.gameObject.AddComponent<Animation>();
        animation.AddClip(clip, "slide");
        animation.Play("slide");
        animation["slide"].time = 1;
        animation.Sample();
        Vector3 p = mover.localPosition;
        Console.WriteLine("NumberlessCurveMover at the end x " + p.x.ToString("0.00") + " y " + p.y.ToString("0.00"));
    }
}
