using System;
using ZorvoEngine;

// An event function that destroys its component and object at once is
// refused (the component is still delivering the event); a later one that
// asks for the ordinary destruction gets it. Frames advance a tenth of a
// second.
public class AnimationEventDestroyer : MonoBehaviour
{
    int m_Updates;

    static void Report(string what)
    {
        Console.WriteLine("AnimationEventDestroyer " + what);
    }

    static AnimationEvent At(float time, string function)
    {
        AnimationEvent e = new AnimationEvent();
        e.time = time;
        e.functionName = function;
        return e;
    }

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.CreateLinear(0, 0, 1, 1));
        clip.AddEvent(At(0.25f, "DestroyNow"));
        clip.AddEvent(At(0.55f, "DestroyLater"));
        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(clip, "slide");
        animation.Play("slide");
    }

    void DestroyNow()
    {
        DestroyImmediate(animation);
        DestroyImmediate(gameObject);
        Report("refused, component kept " + (GetComponent<Animation>() != null));
    }

    void DestroyLater()
    {
        Destroy(animation);
        Report("destruction asked");
    }

    void Update()
    {
        if (++m_Updates == 9)
            Report("later component gone " + (GetComponent<Animation>() == null));
    }
}
