using System;
using System.Collections;
using ZorvoEngine;

// The rest of what scripts reach of the animation classes: editing curve
// keys and their wrap modes, queued cross-fades, synced layers, normalized
// time and speed, blend modes, mixing transforms, clearing curves, quaternion
// continuity and event message options. Frames are a twentieth of a second.
public class AnimationScriptApi : MonoBehaviour
{
    Transform m_Child;

    static void Report(string what)
    {
        Console.WriteLine("AnimationScriptApi " + what);
    }

    static string F(float value)
    {
        return value.ToString("0.00");
    }

    void Awake()
    {
        Time.captureFramerate = 20;
    }

    static AnimationClip Slide(string path, string property, float length, WrapMode mode)
    {
        AnimationClip clip = new AnimationClip();
        clip.SetCurve(path, typeof(Transform), property, AnimationCurve.CreateLinear(0, 0, length, 1));
        clip.wrapMode = mode;
        return clip;
    }

    void EditCurves()
    {
        AnimationCurve curve = new AnimationCurve();
        int first = curve.AddKey(0, 0);
        int second = curve.AddKey(1, 2);
        int duplicate = curve.AddKey(1, 5);
        int middle = curve.AddKey(new Keyframe(0.5f, 4));
        Report("curve added " + first + " " + second + " " + duplicate + " " + middle + " length " + curve.length);
        int moved = curve.MoveKey(1, new Keyframe(2, 1));
        Report("curve moved to " + moved + " last " + F(curve[curve.length - 1].time) + " " + F(curve[2].value));
        curve.RemoveKey(0);
        Report("curve removed length " + curve.length + " first " + F(curve.keys[0].time));
        Report("curve wraps " + curve.preWrapMode + " " + curve.postWrapMode);
        curve.postWrapMode = WrapMode.ClampForever;
        Report("curve at keys " + F(curve.Evaluate(1)) + " " + F(curve.Evaluate(2)) + " clamped " + F(curve.Evaluate(5)));
        curve.SmoothTangents(0, 0);
        Keyframe smoothed = curve[0];
        Report("curve smoothed " + (smoothed.inSlope == smoothed.outSlope) + " value " + F(curve.Evaluate(1)));
        curve.keys = new Keyframe[] { new Keyframe(1, 1), new Keyframe(0, 0) };
        Report("curve keys sorted " + F(curve[0].time) + " " + F(curve[1].time));
        AnimationCurve line = AnimationCurve.CreateLinear(0, 0, 2, 4);
        Keyframe[] copy = line.keys;
        copy[0].value = 9;
        Report("linear " + F(line[0].inSlope) + " " + F(line[0].outSlope) + " " + F(line[1].inSlope) + " " +
               F(line[1].outSlope) + " at 1 " + F(line.Evaluate(1)) + " copy kept " + F(line[0].value));
        line.keys = copy;
        Report("linear assigned " + F(line[0].value));
        string wraps = "";
        foreach (WrapMode mode in new WrapMode[] { WrapMode.Once, WrapMode.Loop, WrapMode.PingPong })
        {
            line.preWrapMode = mode;
            wraps += " " + line.preWrapMode;
        }
        Report("pre wraps" + wraps);
        AnimationCurve ease = AnimationCurve.CreateEaseInOut(0, 0, 1, 1);
        Report("ease " + ease.length + " " + F(ease.Evaluate(0.5f)) + " slopes " + F(ease[0].outSlope) + " " + F(ease[1].inSlope));
    }

    IEnumerator Start()
    {
        EditCurves();

        GameObject child = new GameObject("Child");
        m_Child = child.transform;
        m_Child.parent = transform;
        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(Slide("", "localPosition.x", 1, WrapMode.Once), "hop");
        animation.AddClip(Slide("", "localPosition.z", 1, WrapMode.Loop), "walk");
        animation.AddClip(Slide("", "localPosition.y", 1, WrapMode.Loop), "short");
        animation.AddClip(Slide("", "localPosition.y", 2, WrapMode.Loop), "long");
        Report("clip by name " + (animation.GetClip("hop") != null) + " missing " + (animation.GetClip("none") == null));
        IEnumerator states = animation.GetEnumerator();
        try
        {
            Report("current before the first step " + states.Current);
        }
        catch (ZorvoException)
        {
            Report("current before the first step refused");
        }
        string visibility = "";
        foreach (AnimationCullingType type in new AnimationCullingType[] { AnimationCullingType.AlwaysAnimate,
                                                                            AnimationCullingType.BasedOnRenderers,
                                                                            AnimationCullingType.BasedOnClipBounds,
                                                                            AnimationCullingType.BasedOnUserBounds })
        {
            animation.cullingType = type;
            visibility += " " + animation.animateOnlyIfVisible;
            if (type == AnimationCullingType.BasedOnRenderers)
                visibility += " extent " + F(animation.localBounds.extents.x);
        }
        animation.cullingType = AnimationCullingType.AlwaysAnimate;
        animation.localBounds = new Bounds(Vector3.zero, Vector3.one);
        Report("only if visible" + visibility + " bounds set type " + animation.cullingType);
        // Back to always animating, the component culled by its missing renderers updates again once re-enabled.
        animation.cullingType = AnimationCullingType.AlwaysAnimate;
        animation.enabled = false;
        animation.enabled = true;
        animation.animatePhysics = true;
        Report("animate physics " + animation.animatePhysics);
        animation.animatePhysics = false;

        // A queued cross-fade of 0.52 s starts once the playing once-clip has that much left.
        animation.Play("hop");
        AnimationState queued = animation.CrossFadeQueued("walk", 0.52f, QueueMode.CompleteOthers);
        Report("queued " + queued.name + " enabled " + queued.enabled);
        while (!queued.enabled)
            yield return null;
        Report("queued started with hop at " + F(animation["hop"].time));
        animation.Stop();
        yield return null;
        AnimationState first = animation.CrossFadeQueued("walk");
        AnimationState second = animation.CrossFadeQueued("walk");
        Report("queued twice distinct " + (first != second) + " " + second.name);
        animation.Stop();
        yield return null;

        AnimationState shorter = animation["short"];
        AnimationState longer = animation["long"];
        shorter.layer = 2;
        longer.layer = 2;
        animation.SyncLayer(2);
        animation.Blend("short", 1, 0);
        animation.Blend("long", 1, 0);
        for (int i = 0; i < 7; ++i)
            yield return null;
        Report("synced " + (shorter.normalizedTime.ToString("0.000") == longer.normalizedTime.ToString("0.000")) + " " +
               (shorter.normalizedTime > 0));
        animation.Stop();

        longer.normalizedTime = 0.25f;
        longer.normalizedSpeed = 1;
        longer.blendMode = AnimationBlendMode.Additive;
        Report("long time " + F(longer.time) + " speed " + F(longer.speed) + " normalized " + F(longer.normalizedTime) + " " +
               F(longer.normalizedSpeed) + " " + longer.blendMode);
        longer.blendMode = AnimationBlendMode.Blend;

        // Only the child takes the clip once it is the state's mixing transform.
        AnimationClip both = new AnimationClip();
        both.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.CreateLinear(0, 0, 1, 1));
        both.SetCurve("Child", typeof(Transform), "localPosition.x", AnimationCurve.CreateLinear(0, 0, 1, 1));
        animation.AddClip(both, "both");
        AnimationState mixed = animation["both"];
        mixed.AddMixingTransform(m_Child);
        mixed.RemoveMixingTransform(transform);
        transform.localPosition = Vector3.zero;
        mixed.enabled = true;
        mixed.weight = 1;
        mixed.time = 0.5f;
        animation.Sample();
        Report("mixed root y " + F(transform.localPosition.y) + " child x " + F(m_Child.localPosition.x));
        animation.Stop();

        AnimationClip cleared = Slide("", "localPosition.x", 2, WrapMode.Once);
        float before = cleared.length;
        cleared.ClearCurves();
        Report("cleared length " + F(before) + " " + F(cleared.length));

        // A rotation keyed from q to -q turns not at all once made continuous.
        AnimationClip turn = new AnimationClip();
        turn.SetCurve("", typeof(Transform), "localRotation.x", AnimationCurve.CreateLinear(0, 0, 1, 0));
        turn.SetCurve("", typeof(Transform), "localRotation.y", AnimationCurve.CreateLinear(0, 0.6f, 1, -0.6f));
        turn.SetCurve("", typeof(Transform), "localRotation.z", AnimationCurve.CreateLinear(0, 0, 1, 0));
        turn.SetCurve("", typeof(Transform), "localRotation.w", AnimationCurve.CreateLinear(0, 0.8f, 1, -0.8f));
        turn.EnsureQuaternionContinuity();
        animation.AddClip(turn, "turn");
        AnimationState turning = animation["turn"];
        turning.enabled = true;
        turning.weight = 1;
        turning.time = 0.5f;
        animation.Sample();
        Quaternion r = transform.localRotation;
        Report("continuous turn from the first key " + F((float)Math.Abs(r.x * 0 + r.y * 0.6f + r.z * 0 + r.w * 0.8f)));

        AnimationEvent e = new AnimationEvent();
        e.messageOptions = SendMessageOptions.DontRequireReceiver;
        Report("event options " + e.messageOptions);
        Report("done");
    }
}
