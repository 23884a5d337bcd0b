using System;
using ZorvoEngine;

// A source whose bone a clip slides, and a mirror of it five units aside.
// Stands in for the step animator: copies the states after its own update.
public class MirrorPose : MonoBehaviour
{
    Transform sourceBone;
    Transform mirrorBone;
    Animation sourceAnimation;
    Animation mirrorAnimation;
    AnimationMirror mirror;
    int frames;

    void Awake()
    {
        Time.captureFramerate = 30;
    }

    static Transform Bone(GameObject owner)
    {
        Transform bone = new GameObject("Bone").transform;
        bone.parent = owner.transform;
        bone.localPosition = Vector3.zero;
        return bone;
    }

    void Start()
    {
        GameObject source = new GameObject("Source");
        sourceBone = Bone(source);
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("Bone", typeof(Transform), "localPosition.y", AnimationCurve.CreateLinear(0, 0, 2, 4));
        clip.wrapMode = WrapMode.Loop;
        sourceAnimation = source.AddComponent<Animation>();
        sourceAnimation.AddClip(clip, "walk");
        sourceAnimation.Play("walk");

        GameObject copy = new GameObject("Mirror");
        mirrorBone = Bone(copy);
        mirrorAnimation = copy.AddComponent<Animation>();
        mirror = copy.AddComponent<AnimationMirror>();
        mirror.source = source;
        mirror.positionOffset = new Vector3(5f, 0f, 0f);
    }

    static string R(float value)
    {
        return value.ToString("R");
    }

    void Update()
    {
        ++frames;
        AnimationState walk = mirrorAnimation["walk"];
        Vector3 sourceRoot = mirror.source.transform.position;
        Vector3 mirrorRoot = mirror.transform.position;
        Console.WriteLine("mirror frame " + frames + " bones " + R(sourceBone.localPosition.y) + " " + R(mirrorBone.localPosition.y) +
                          " state " + (walk != null) + " speed " + (walk != null ? R(walk.speed) : "-") + " source speed " +
                          R(sourceAnimation["walk"].speed) + " offset " + R(mirrorRoot.x - sourceRoot.x) + " " + R(mirrorRoot.z - sourceRoot.z) +
                          " turned " + (mirror.transform.rotation == mirror.source.transform.rotation));
        if (frames == 30)
            sourceAnimation["walk"].speed = 2f;
        mirror.CopyAnimationStates();
        if (walk != null)
            Console.WriteLine("mirror copied time " + (walk.time == sourceAnimation["walk"].time) + " weight " + R(walk.weight));
        // The source walks and turns; the mirror follows in its LateUpdate.
        Transform root = mirror.source.transform;
        root.position = root.position + new Vector3(0f, 0f, 0.1f);
        root.rotation = Quaternion.AngleAxis(frames * 3f, new Vector3(0f, 1f, 0f));
        if (frames == 45)
            Application.Quit();
    }
}
