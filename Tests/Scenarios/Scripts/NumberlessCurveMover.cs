using System;
using ZorvoEngine;

// Gives the cube "Mover" a clip whose x curve has a key without a number
// beside a sound y curve, and samples it at its end.
public class NumberlessCurveMover : MonoBehaviour
{
    void Start()
    {
        Transform mover = GameObject.Find("Mover").transform;
        AnimationCurve x = AnimationCurve.CreateLinear(0, -1.5f, 1, 1.5f);
        x.AddKey(0.5f, float.NaN);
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
