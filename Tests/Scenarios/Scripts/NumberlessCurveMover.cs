using System;
using ZorvoEngine;

// Tries to add keys without a number to a curve, then gives the cube "Mover"
// a clip whose x curve has such a key beside a sound y curve, and samples it
// at its end.
public class NumberlessCurveMover : MonoBehaviour
{
    void Start()
    {
        Transform mover = GameObject.Find("Mover").transform;
        AnimationCurve x = AnimationCurve.CreateLinear(0, -1.5f, 1, 1.5f);
        // Adding such a key is refused; the curve's keys can still be given one.
        Console.WriteLine("NumberlessCurveMover added " + x.AddKey(0.5f, float.NaN) + " " +
                          x.AddKey(new Keyframe(0.5f, 0, float.NaN, 0)) + " keys " + x.length);
        x.keys = new Keyframe[] { x[0], new Keyframe(0.5f, float.NaN), x[1] };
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
