using System;
using ZorvoEngine;

// Where a state's events resume after a callback changes the state: a
// looping clip crossing its end fires the end's event before the start's, a
// callback that sets the speed to 0 holds the state on its event, and one
// that sets the time skips the rest of that update's events. The first
// instance makes one probe object per case; frames advance a tenth of a second.
public class AnimationEventCursor : MonoBehaviour
{
    public string m_Case = "";
    string m_Marks = "";
    int m_Frames;
    int m_Calls;

    static void Report(string what)
    {
        Console.WriteLine("AnimationEventCursor " + what);
    }

    static AnimationEvent At(float time, string function, string data)
    {
        AnimationEvent e = new AnimationEvent();
        e.time = time;
        e.functionName = function;
        e.data = data;
        return e;
    }

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        if (m_Case == "")
        {
            foreach (string name in new string[] { "loop", "pause", "settime" })
                new GameObject(name).AddComponent<AnimationEventCursor>().m_Case = name;
            return;
        }
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.CreateLinear(0, 0, 1, 1));
        if (m_Case == "loop")
        {
            clip.wrapMode = WrapMode.Loop;
            clip.AddEvent(At(0, "Mark", "start"));
            clip.AddEvent(At(1, "Mark", "end"));
        }
        else if (m_Case == "pause")
        {
            clip.AddEvent(At(0.25f, "Pause", ""));
            clip.AddEvent(At(0.5f, "Mark", "after"));
        }
        else
        {
            clip.AddEvent(At(0.22f, "Jump", ""));
            clip.AddEvent(At(0.27f, "Mark", "skipped"));
            clip.AddEvent(At(0.65f, "Mark", "after"));
        }
        Animation animation = gameObject.AddComponent<Animation>();
        animation.AddClip(clip, m_Case);
        animation.Play(m_Case);
    }

    void Mark(string what)
    {
        m_Marks = (m_Marks + " " + what).Trim();
    }

    void Pause(AnimationEvent e)
    {
        ++m_Calls;
        e.animationState.speed = 0;
    }

    void Jump(AnimationEvent e)
    {
        ++m_Calls;
        e.animationState.time = 0.6f;
    }

    void Update()
    {
        if (m_Case == "")
            return;
        ++m_Frames;
        AnimationState state = animation[m_Case];
        if (m_Case == "pause" && m_Frames == 6)
        {
            Report("pause held at " + state.time.ToString("0.00") + " marks '" + m_Marks + "'");
            state.speed = 1;
        }
        if (m_Frames == 14)
            Report(m_Case + " marks '" + m_Marks + "' calls " + m_Calls);
    }
}
