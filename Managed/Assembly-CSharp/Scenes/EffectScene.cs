using System.Collections;
using System.Text;
using ZorvoEngine;

// The effect scene: the model idles with its props, effects and loop sound;
// both actions are timelines of clips, sounds and effects.
// Serialized fields: those of PresentationScene, then the ones below in order.
public class EffectScene : PresentationScene
{
    public AudioClip SoundA;
    public AudioClip SoundB;
    public AudioClip SoundC;
    public AudioClip SoundD;
    public string Clip1 = "";
    public string Clip2 = "";
    public string Clip3 = "";
    public string Clip4 = "";
    public string Clip5 = "";

    public override void RunFirstAction()
    {
        StartAction(FirstAction());
    }

    public override void RunSecondAction()
    {
        StartAction(SecondAction());
    }

    // One line: every clip state's name and its time within its cycle.
    public void LogClipTimes()
    {
        StringBuilder line = new StringBuilder("Clip times:");
        foreach (AnimationState state in modelAnimation)
            line.Append(' ').Append(state.name).Append('=').Append(state.time % state.length);
        Debug.Log(line.ToString());
    }

    IEnumerator FirstAction()
    {
        BeginFirstAction(Clip1, SoundA, Clip2);
        yield return new WaitForSeconds(0.5f);
        HidePropAAndFirstEffect();
        yield return new WaitForSeconds(1.8f);
        SceneAudio.PlayOnce(Audio, SoundC);
        yield return new WaitForSeconds(3.7f);
        ready = true;
        modelAnimation.wrapMode = WrapMode.Loop;
        yield return new WaitForSeconds(3.0f);
        SceneAudio.PlayLooping(Audio, SoundD);
    }

    IEnumerator SecondAction()
    {
        modelAnimation.PlayQueued(Clip3);
        modelAnimation.wrapMode = WrapMode.Once;
        yield return new WaitForSeconds(RestOfCycle(Clip4));
        yield return new WaitForSeconds(0.7f);
        IEnumerator rest = PropsReturn(1.0f, SoundB, Clip5);
        while (rest.MoveNext())
            yield return rest.Current;
    }
}
