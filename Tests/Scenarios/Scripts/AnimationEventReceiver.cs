using System;
using ZorvoEngine;

// A clip with one event of each parameter kind at a quarter second, one whose
// function throws and some whose functions take parameters events cannot give;
// each function reports what it got. Frames advance a tenth of a second.
public class AnimationEventReceiver : MonoBehaviour
{
    AnimationEvent m_Kept;

    static void Report(string what)
    {
        Console.WriteLine("AnimationEventReceiver " + what);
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
        AnimationEvent fresh = new AnimationEvent();
        Report("fresh " + fresh.time + " '" + fresh.functionName + "' " + (fresh.data == fresh.stringParameter) + " " +
               (fresh.objectReferenceParameter == null) + " " + (fresh.animationState == null));

        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.CreateLinear(0, 0, 1, 1));
        clip.AddEvent(At(0.25f, "NoArgument"));
        AnimationEvent withFloat = At(0.25f, "WithFloat");
        withFloat.floatParameter = 2.5f;
        clip.AddEvent(withFloat);
        AnimationEvent withInt = At(0.25f, "WithInt");
        withInt.intParameter = 7;
        clip.AddEvent(withInt);
        AnimationEvent withString = At(0.25f, "WithString");
        withString.stringParameter = "hello";
        clip.AddEvent(withString);
        AnimationEvent withEnum = At(0.25f, "WithEnum");
        withEnum.intParameter = (int)WrapMode.PingPong;
        clip.AddEvent(withEnum);
        AnimationEvent withObject = At(0.25f, "WithObject");
        withObject.objectReferenceParameter = gameObject;
        clip.AddEvent(withObject);
        AnimationEvent withEvent = At(0.25f, "WithEvent");
        withEvent.data = "evt";
        clip.AddEvent(withEvent);
        clip.AddEvent(At(0.25f, "Throws"));
        clip.AddEvent(At(0.25f, "WithDouble"));
        clip.AddEvent(At(0.25f, "WithBool"));
        clip.AddEvent(At(0.25f, "WithVector"));
        clip.AddEvent(At(0.25f, "WithTwo"));
        clip.AddEvent(At(0.75f, "Later"));

        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(clip, "events");
        animation.Play("events");
    }

    void NoArgument() { Report("none"); }
    void WithFloat(float value) { Report("float " + value); }
    void WithInt(int value) { Report("int " + value); }
    void WithString(string value) { Report("string " + value); }
    void WithEnum(WrapMode value) { Report("enum " + value); }
    void WithObject(ZorvoEngine.Object value) { Report("object " + value.name); }
    void WithDouble(double value) { Report("WithDouble called"); }
    void WithBool(bool value) { Report("WithBool called"); }
    void WithVector(Vector3 value) { Report("WithVector called"); }
    void WithTwo(int first, int second) { Report("WithTwo called"); }
    void Later() { Report("later at " + animation["events"].time.ToString("0.0")); }

    void WithEvent(AnimationEvent e)
    {
        Report("event " + e.data + " state " + e.animationState.name + " time " + e.time);
        try
        {
            e.intParameter = 3;
            Report("event writable");
        }
        catch (ZorvoException ex)
        {
            Report("event read-only: " + ex.Message);
        }
        m_Kept = e;
    }

    void Throws()
    {
        throw new InvalidOperationException("thrown inside an event");
    }

    void Update()
    {
        if (m_Kept == null)
            return;
        try
        {
            Report("kept " + m_Kept.functionName);
        }
        catch (NullReferenceException ex)
        {
            Report("kept out of scope: " + ex.Message);
        }
        m_Kept = null;
    }
}
