using System;
using ZorvoEngine;

// Event functions that change what is delivering them: one adds so many
// events to its own clip that the clip's event list moves while a second
// script still waits for the same event, and one removes its playing clip
// from the component, before a later event of that clip in the same update.
// Frames advance a tenth of a second.
public class AnimationEventReentry : MonoBehaviour
{
    AnimationClip m_Growing;
    int m_Extra;
    bool m_Reported;

    static void Report(string what)
    {
        Console.WriteLine("AnimationEventReentry " + what);
    }

    static AnimationEvent At(float time, string function, string data)
    {
        AnimationEvent e = new AnimationEvent();
        e.time = time;
        e.functionName = function;
        e.data = data;
        return e;
    }

    static AnimationClip Slide()
    {
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.CreateLinear(0, 0, 1, 1));
        return clip;
    }

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        AnimationClip growing = Slide();
        growing.AddEvent(At(0.25f, "Grow", "first"));
        AnimationClip doomed = Slide();
        doomed.AddEvent(At(0.25f, "RemoveDoomed", ""));
        doomed.AddEvent(At(0.28f, "AfterRemoval", ""));

        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(growing, "growing");
        // The component plays a copy under the new name.
        m_Growing = animation["growing"].clip;
        animation.AddClip(doomed, "doomed");
        gameObject.AddComponent<AnimationEventEcho>();
        animation["growing"].layer = 1;
        animation.Play("growing");
        animation.Play("doomed");
    }

    void Grow(AnimationEvent e)
    {
        for (int i = 0; i < 40; ++i)
            m_Growing.AddEvent(At(0.55f, "Extra", "extra " + i));
        Report("grew from " + e.data);
    }

    void Extra()
    {
        ++m_Extra;
    }

    void RemoveDoomed()
    {
        animation.RemoveClip("doomed");
        Report("removed doomed, state gone " + (animation["doomed"] == null));
    }

    void AfterRemoval()
    {
        Report("after removal called");
    }

    void Update()
    {
        AnimationState growing = animation["growing"];
        if (m_Reported || growing.time < 0.75f)
            return;
        m_Reported = true;
        int states = 0;
        foreach (AnimationState state in animation)
            ++states;
        Report("extra events " + m_Extra + " states " + states + " playing " + animation.IsPlaying("growing"));
    }
}

// A second script with the function of the growing clip's event.
public class AnimationEventEcho : MonoBehaviour
{
    void Grow(AnimationEvent e)
    {
        Console.WriteLine("AnimationEventEcho got " + e.functionName + " " + e.data + " at " + e.time);
    }
}
