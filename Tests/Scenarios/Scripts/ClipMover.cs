using System;
using ZorvoEngine;

// Builds a one-second clip that slides the cube "Mover" from x = -1.5 to 1.5
// and plays it; frames advance a tenth of a second each.
public class ClipMover : MonoBehaviour
{
    Transform m_Mover;

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        m_Mover = GameObject.Find("Mover").transform;
        Animation animation = m_Mover.gameObject.AddComponent<Animation>();
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.CreateLinear(0, -1.5f, 1, 1.5f));
        clip.wrapMode = WrapMode.ClampForever;
        animation.AddClip(clip, "slide");
        bool played = animation.Play("slide");
        Console.WriteLine("ClipMover playing " + played + " " + animation.isPlaying + " states " + animation.GetClipCount());
    }

    void LateUpdate()
    {
        Console.WriteLine("ClipMover frame " + Time.frameCount + " x " + m_Mover.localPosition.x.ToString("0.00"));
    }
}
