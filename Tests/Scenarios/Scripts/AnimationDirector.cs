using System;
using System.Collections;
using ZorvoEngine;

// Drives an Animation on its own game object through plays, cross-fades,
// queued plays, layered blends, stop, rewind, sample and the wrap modes;
// every frame is a twentieth of a second.
public class AnimationDirector : MonoBehaviour
{
    static void Report(string what)
    {
        Console.WriteLine("AnimationDirector " + what);
    }

    static string Weight(AnimationState state)
    {
        return state.weight.ToString("0.00");
    }

    int StateCount()
    {
        int count = 0;
        foreach (AnimationState state in animation)
            ++count;
        return count;
    }

    string X()
    {
        return transform.localPosition.x.ToString("0.00");
    }

    // x runs from `from` to `to` over one second.
    static AnimationClip Slide(float from, float to, WrapMode mode)
    {
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.CreateLinear(0, from, 1, to));
        clip.wrapMode = mode;
        return clip;
    }

    void Awake()
    {
        Time.captureFramerate = 20;
    }

    IEnumerator Start()
    {
        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(Slide(0, 1, WrapMode.Loop), "a");
        animation.AddClip(Slide(10, 11, WrapMode.Loop), "b");
        animation.AddClip(Slide(0, 1, WrapMode.Once), "once");
        animation.AddClip(Slide(0, 1, WrapMode.Default), "wrap");
        Report("states " + StateCount() + " missing " + animation.Play("missing") + " default " + animation.Play());

        animation.Play("a");
        yield return null;
        Report("play a " + animation.IsPlaying("a") + " " + Weight(animation["a"]) + " b " + animation.IsPlaying("b"));

        animation.CrossFade("b", 0.3f);
        yield return null;
        yield return null;
        yield return null;
        Report("crossfade a " + Weight(animation["a"]) + " b " + Weight(animation["b"]));
        for (int i = 0; i < 6; ++i)
            yield return null;
        Report("crossfaded a " + animation.IsPlaying("a") + " b " + Weight(animation["b"]));

        animation.Stop();
        Report("stopped " + animation.isPlaying);

        animation.Play("once");
        AnimationState queued = animation.PlayQueued("once");
        Report("queued " + queued.name + " count " + StateCount() + " enabled " + queued.enabled);
        while (!queued.enabled)
            yield return null;
        Report("queued started after " + animation["once"].enabled + " playing " + animation.IsPlaying("once"));
        while (animation.isPlaying)
            yield return null;
        yield return null;
        Report("queued done count " + StateCount() + " x " + X());

        AnimationState upper = animation["b"];
        upper.layer = 1;
        animation.Play("a");
        animation["a"].time = 0.5f;
        animation.Blend("b", 0.25f, 0.0f);
        upper.time = 0.5f;
        yield return null;
        Report("blend layers a " + Weight(animation["a"]) + " b " + Weight(upper) + " playing " + animation.IsPlaying("a") +
               " " + animation.IsPlaying("b"));
        animation.Stop();
        upper.layer = 0;

        AnimationState wrap = animation["wrap"];
        // Once and Clamp are one value, so the names are spelled out.
        WrapMode[] modes = { WrapMode.Once, WrapMode.Loop, WrapMode.PingPong, WrapMode.ClampForever };
        string[] names = { "Once", "Loop", "PingPong", "ClampForever" };
        for (int i = 0; i < modes.Length; ++i)
        {
            wrap.enabled = true;
            wrap.weight = 1.0f;
            wrap.wrapMode = modes[i];
            wrap.time = 1.25f;
            animation.Sample();
            Report("wrap " + names[i] + " x " + X());
        }
        animation.Stop();

        wrap.wrapMode = WrapMode.Once;
        animation.Play("wrap");
        wrap.time = 0.9f;
        for (int i = 0; i < 4; ++i)
            yield return null;
        Report("once ended playing " + animation.isPlaying + " time " + wrap.time + " x " + X());

        wrap.wrapMode = WrapMode.ClampForever;
        animation.Play("wrap");
        wrap.time = 0.9f;
        for (int i = 0; i < 4; ++i)
            yield return null;
        Report("clamp forever playing " + animation.isPlaying + " x " + X());
        animation.Rewind();
        Report("rewound time " + wrap.time);
        animation.Sample();
        Report("sampled x " + X());
        animation.Stop("wrap");
        Report("stopped wrap " + animation.IsPlaying("wrap") + " enabled " + wrap.enabled);
        Report("done");
    }
}
