using System.Collections;
using ZorvoEngine;

// The creature's scene: the model idles with its props and effects; the
// first action sends the creature on its scripted move and waypoint tour
// with the model riding along, the second takes it on an excursion and home.
// Serialized fields: those of PresentationScene, then the ones below in order.
public class CreatureScene : PresentationScene
{
    public CreatureController Creature;
    public Transform CarryParent;
    public AudioClip SoundA;
    public AudioClip SoundB;
    public AudioClip SoundC;
    public AudioClip SoundR1;
    public AudioClip SoundR2;
    public AudioClip SoundArrival;
    public string Clip1 = "";
    public string Clip2 = "";
    public string Clip3 = "";
    public string Clip4 = "";
    public string Clip5 = "";
    public string Clip6 = "";
    public string Clip7 = "";
    public string Clip8 = "";
    public string Clip9 = "";

    Pose startPose;

    // The creature is told its scene here, as the walker scene tells its
    // walker: of two script components that refer to each other, the one
    // loaded first reads the other as null.
    protected override void Start()
    {
        base.Start();
        startPose = Pose.Of(Model.transform);
        Creature.Scene = this;
    }

    public override void ResetScene()
    {
        base.ResetScene();
        startPose.RestoreTo(Model.transform);
        Creature.ResetCreature();
    }

    public override void RunFirstAction()
    {
        StartAction(FirstAction());
    }

    public override void RunSecondAction()
    {
        ready = false;
        Creature.NextExcursionStep();
    }

    public void AttachAndContinue()
    {
        Model.transform.parent = CarryParent;
        Creature.NextWaypoint();
    }

    // Called by the creature when its scripted move ends.
    public void StartArrival()
    {
        StartCoroutine(Arrival());
    }

    // Called by the creature at the end of its excursion.
    public void StartReturn()
    {
        StartCoroutine(Return());
    }

    // The model's part in the creature's final tour step, and in the tour
    // starting again.
    public void CrossFadeFinalClip()
    {
        modelAnimation.CrossFade(Clip9);
        modelAnimation.wrapMode = WrapMode.Once;
    }

    public void QueueTourClip()
    {
        modelAnimation.PlayQueued(Clip6);
        modelAnimation.wrapMode = WrapMode.Loop;
    }

    // The conjugate over the squared norm, so that it holds for quaternions
    // not of unit length too.
    public static Quaternion InverseOf(Quaternion q)
    {
        float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
        return new Quaternion(-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm);
    }

    IEnumerator FirstAction()
    {
        Creature.ResetCreature();
        BeginFirstAction(Clip1, SoundA, Clip2);
        yield return new WaitForSeconds(1.4f);
        HidePropAAndFirstEffect();
        yield return new WaitForSeconds(0.5f);
        SceneAudio.PlayOnce(Audio, SoundB);
        modelAnimation.PlayQueued(Clip3);
        yield return new WaitForSeconds(1.9f);
        SceneAudio.PlayOnce(Audio, SoundC);
        yield return new WaitForSeconds(2.2f);
        modelAnimation.wrapMode = WrapMode.Loop;
        modelAnimation.CrossFade(Clip4);
        Creature.StartScriptedMove();
    }

    IEnumerator Arrival()
    {
        modelAnimation[Clip5].speed = 1.0f;
        modelAnimation.CrossFade(Clip5);
        modelAnimation.wrapMode = WrapMode.Once;
        SceneAudio.PlayOnce(Audio, SoundArrival);
        yield return new WaitForSeconds(1.5f);
        modelAnimation.CrossFade(Clip6);
        modelAnimation.wrapMode = WrapMode.Loop;
        AttachAndContinue();
        yield return new WaitForSeconds(0.5f);
        ready = true;
    }

    // The turn clip plays backwards from its end once, then forwards.
    IEnumerator Return()
    {
        startPose.RestoreTo(Model.transform);
        modelAnimation.wrapMode = WrapMode.Once;
        AnimationState turn = modelAnimation[Clip5];
        turn.wrapMode = WrapMode.PingPong;
        turn.time = turn.length;
        modelAnimation.CrossFade(Clip5);
        yield return new WaitForSeconds(1.1f);
        turn.wrapMode = WrapMode.Once;
        turn.time = 0f;
        modelAnimation.CrossFade(Clip7);
        yield return new WaitForSeconds(0.5f);
        turn.wrapMode = WrapMode.Once;
        SceneAudio.PlayOnce(Audio, SoundR1);
        modelAnimation.PlayQueued(Clip8);
        yield return new WaitForSeconds(0.3f);
        Creature.NextReturnStep();
        yield return new WaitForSeconds(4.0f);
        turn.wrapMode = WrapMode.Once;
        IEnumerator rest = PropsReturn(0.4f, SoundR2, null);
        while (rest.MoveNext())
            yield return rest.Current;
    }
}
