using System.Collections;
using ZorvoEngine;

// A scene whose model idles with a looping sound, prop A and two of its
// three effects shown, and whose actions end by bringing the props back with
// a burst of the third effect.
// Serialized fields, in the order below, before the derived scene's own.
public abstract class PresentationScene : SceneBehaviour
{
    public GameObject Model;
    public AudioSource Audio;
    public AudioClip SoundLoop;
    public GameObject PropA;
    public GameObject PropB;
    public ParticleSystem Particles1;
    public ParticleSystem Particles2;
    public ParticleSystem Particles3;
    public string IdleClip = "";

    protected Animation modelAnimation;

    protected virtual void Start()
    {
        ready = true;
        modelAnimation = Model.GetComponent<Animation>();
        modelAnimation.wrapMode = WrapMode.Loop;
        SetProps(false, false);
        SetParticles(false, false, false);
    }

    public override void OnTargetFound()
    {
        if (!firstShow)
            return;
        modelAnimation.Rewind();
        modelAnimation.Play(IdleClip);
        modelAnimation.wrapMode = WrapMode.Loop;
        SceneAudio.PlayLooping(Audio, SoundLoop);
        firstShow = false;
        SetProps(true, false);
        SetParticles(true, true, false);
    }

    // The sound keeps playing while the target is away.
    public override void OnTargetLost()
    {
    }

    public override void ResetScene()
    {
        ready = true;
        firstShow = true;
        modelAnimation.wrapMode = WrapMode.Loop;
        Audio.Stop();
        SetProps(false, false);
        SetParticles(false, false, false);
    }

    // Both props, then the sound with the first effect and the idle clip
    // queued, a short burst of the third effect, prop B gone again, after
    // the given clip's cycle (none for null) the loop sound, and at last the
    // second effect and the button.
    protected IEnumerator PropsReturn(float propsWait, AudioClip sound, string cycleClip)
    {
        SetProps(true, true);
        yield return new WaitForSeconds(propsWait);
        SceneAudio.PlayOnce(Audio, sound);
        SetEmitting(Particles1, true);
        modelAnimation.PlayQueued(IdleClip);
        yield return new WaitForSeconds(0.1f);
        SetEmitting(Particles3, true);
        yield return new WaitForSeconds(0.7f);
        SetEmitting(Particles3, false);
        yield return new WaitForSeconds(0.9f);
        SetShown(PropB, false);
        yield return new WaitForSeconds(0.1f);
        if (cycleClip != null)
            yield return new WaitForSeconds(RestOfCycle(cycleClip));
        SceneAudio.PlayLooping(Audio, SoundLoop);
        yield return new WaitForSeconds(2.0f);
        SetEmitting(Particles2, true);
        modelAnimation.wrapMode = WrapMode.Loop;
        ready = true;
    }

    // What is left of the clip's current cycle, read when the step runs.
    protected float RestOfCycle(string clip)
    {
        AnimationState state = modelAnimation[clip];
        return state.length - state.time % state.length;
    }

    // The first steps of both scenes' first action: the idle sound stops,
    // the second effect goes and the action's clip plays once with its sound.
    protected void BeginFirstAction(string clip, AudioClip sound, string queuedClip)
    {
        Audio.Stop();
        modelAnimation.CrossFade(clip);
        SetEmitting(Particles2, false);
        SceneAudio.PlayOnce(Audio, sound);
        modelAnimation.wrapMode = WrapMode.Once;
        modelAnimation.PlayQueued(queuedClip);
    }

    protected void HidePropAAndFirstEffect()
    {
        SetShown(PropA, false);
        SetEmitting(Particles1, false);
    }

    void SetProps(bool a, bool b)
    {
        SetShown(PropA, a);
        SetShown(PropB, b);
    }

    void SetParticles(bool first, bool second, bool third)
    {
        SetEmitting(Particles1, first);
        SetEmitting(Particles2, second);
        SetEmitting(Particles3, third);
    }
}
