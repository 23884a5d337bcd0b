using System.Collections;
using ZorvoEngine;

// The walker's scene: a posed model and a second model; the first action
// sends the walker across the nav mesh, the model hands its prop over when
// the walker arrives and the walker walks back; the second action plays the
// models out and back to the pose.
// Serialized fields, in the order below.
public class WalkerScene : SceneBehaviour
{
    public GameObject Model;
    public GameObject SecondModel;
    public NavMeshWalker Walker;
    public Transform Prop;
    public Transform HandParent;
    public AudioSource AudioA;
    public AudioSource AudioB;
    public ParticleSystem Particles1;
    public ParticleSystem Particles2;
    public AudioClip Sound40;
    public AudioClip Sound44;
    public AudioClip Sound48;
    public AudioClip Sound4C;
    public AudioClip Sound50;
    public AudioClip Sound54;
    public AudioClip SoundLoop;
    public AudioClip Sound5C;
    public AudioClip Sound60;
    public AudioClip Sound64;
    public string PoseClip = "";
    public string Clip1 = "";
    public string Clip2 = "";
    public string Clip3 = "";
    public string Clip4 = "";
    public string Clip5 = "";
    public string Clip6 = "";
    public string Clip7 = "";
    public string Clip8 = "";
    public string Clip9 = "";
    public string Clip10 = "";
    public string Clip11 = "";
    public string Clip12 = "";

    Animation modelAnimation;
    Animation secondAnimation;
    Pose modelStartPose;
    // The prop's parent at the start; the local pose it had there just
    // before the hand took it.
    Pose propPose;
    void Start()
    {
        ready = true;
        modelAnimation = Model.GetComponent<Animation>();
        secondAnimation = SecondModel.GetComponent<Animation>();
        modelStartPose = Pose.Of(Model.transform);
        propPose = Pose.Of(Prop);
        SetParticles(false);
        Walker.Partner = this;
    }

    public override void OnTargetFound()
    {
        if (!firstShow)
            return;
        modelAnimation[PoseClip].speed = 0f;
        modelAnimation.Play(PoseClip);
        modelAnimation.wrapMode = WrapMode.Once;
        firstShow = false;
        AudioA.loop = false;
        SceneAudio.PlayLooping(AudioB, SoundLoop);
        SetParticles(true);
    }

    public override void OnTargetLost()
    {
        AudioA.Stop();
        AudioB.Stop();
    }

    // Leaves ready alone: a timeline still running sets it when it ends.
    public override void ResetScene()
    {
        firstShow = true;
        modelStartPose.RestoreTo(Model.transform);
        AudioA.Stop();
        AudioB.Stop();
        SetParticles(false);
    }

    public override void RunFirstAction()
    {
        StartAction(FirstAction());
    }

    public override void RunSecondAction()
    {
        StartAction(SecondAction());
    }

    public void OnWalkerArrived()
    {
        StartCoroutine(AfterArrival());
    }

    IEnumerator FirstAction()
    {
        SceneAudio.PlayOnce(AudioB, Sound54);
        SetParticles(false);
        yield return new WaitForSeconds(3.0f);
        secondAnimation.Play(Clip1);
        SceneAudio.PlayOnce(AudioA, Sound44);
        yield return new WaitForSeconds(1.7f);
        modelAnimation[PoseClip].speed = 1.0f;
        modelAnimation.Play();
        modelAnimation.CrossFadeQueued(Clip2);
        modelAnimation.CrossFadeQueued(Clip3);
        modelAnimation.CrossFadeQueued(Clip4);
        yield return new WaitForSeconds(0.5f);
        SceneAudio.PlayOnce(AudioA, Sound5C);
        yield return new WaitForSeconds(1.5f);
        SceneAudio.PlayOnce(AudioB, Sound50);
        yield return new WaitForSeconds(2.5f);
        Walker.StartWalking();
        yield return new WaitForSeconds(1.0f);
        SceneAudio.PlayOnce(AudioB, Sound48);
        yield return new WaitForSeconds(0.5f);
        modelAnimation.CrossFadeQueued(Clip5);
        yield return new WaitForSeconds(4.0f);
        modelAnimation.wrapMode = WrapMode.Loop;
    }

    IEnumerator AfterArrival()
    {
        modelAnimation.wrapMode = WrapMode.Once;
        modelAnimation.CrossFade(Clip9);
        modelAnimation.CrossFadeQueued(Clip10);
        modelAnimation.CrossFadeQueued(Clip11);
        modelAnimation.CrossFadeQueued(Clip5);
        yield return new WaitForSeconds(0.9f);
        propPose.Position = Prop.localPosition;
        propPose.Rotation = Prop.localRotation;
        Prop.parent = HandParent;
        yield return new WaitForSeconds(1.0f);
        SceneAudio.PlayOnce(AudioB, Sound4C);
        yield return new WaitForSeconds(4.3f);
        propPose.RestoreTo(Prop);
        yield return new WaitForSeconds(1.0f);
        Walker.TurnAndReturn();
        yield return new WaitForSeconds(2.0f);
        modelAnimation.wrapMode = WrapMode.Loop;
        yield return new WaitForSeconds(3.0f);
        modelAnimation.CrossFade(Clip12);
        SceneAudio.PlayLooping(AudioB, Sound40);
        ready = true;
    }

    IEnumerator SecondAction()
    {
        AudioB.Stop();
        modelAnimation.wrapMode = WrapMode.Once;
        modelAnimation.CrossFade(Clip6);
        modelAnimation.CrossFadeQueued(Clip7);
        SceneAudio.PlayOnce(AudioA, Sound60);
        yield return new WaitForSeconds(5.0f);
        secondAnimation.CrossFade(Clip8);
        SceneAudio.PlayOnce(AudioA, Sound44);
        yield return new WaitForSeconds(1.0f);
        modelAnimation.Stop();
        modelAnimation[PoseClip].speed = 0f;
        modelAnimation.Play(PoseClip);
        modelAnimation.Rewind();
        modelAnimation.wrapMode = WrapMode.Once;
        modelStartPose.RestoreTo(Model.transform);
        SceneAudio.PlayOnce(AudioB, Sound64);
        yield return new WaitForSeconds(1.0f);
        SetParticles(true);
        yield return new WaitForSeconds(2.0f);
        ready = true;
        SceneAudio.PlayLooping(AudioB, SoundLoop);
    }

    void SetParticles(bool emitting)
    {
        SetEmitting(Particles1, emitting);
        SetEmitting(Particles2, emitting);
    }
}
