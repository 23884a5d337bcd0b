using System;
using ZorvoEngine;

// A clip that animates the red channel of the cube's material, a float and a
// bool field of this script and, through SampleAnimation, the same on a second
// object; frames advance a tenth of a second.
public class AnimatedProperties : MonoBehaviour
{
    public float level;
    public bool lit;
    int m_Frames;

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Material), "_Color.r", AnimationCurve.CreateLinear(0, 0, 1, 1));
        clip.SetCurve("", typeof(AnimatedProperties), "level", AnimationCurve.CreateLinear(0, 0, 1, 10));
        clip.SetCurve("", typeof(AnimatedProperties), "lit", AnimationCurve.CreateLinear(0, 0, 1, 1));
        clip.wrapMode = WrapMode.ClampForever;
        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(clip, "glow");
        animation.Play("glow");

        AnimationClip pose = new AnimationClip();
        pose.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.CreateLinear(0, 0, 1, 4));
        GameObject other = new GameObject("Posed");
        other.SampleAnimation(pose, 0.5f);
        Console.WriteLine("AnimatedProperties posed y " + other.transform.localPosition.y);
    }

    void LateUpdate()
    {
        if (++m_Frames != 6)
            return;
        Color c = renderer.material.color;
        Console.WriteLine("AnimatedProperties frame " + m_Frames + " red " + c.r.ToString("0.0") + " level " +
                          level.ToString("0.0") + " lit " + lit);
    }
}
