using System;
using ZorvoEngine;

// Plays a ten-second clip on the cube "Culled", animated only while its
// renderer is seen, and turns the camera away from it for frames 5 to 9;
// frames advance a tenth of a second.
public class CullingWatcher : MonoBehaviour
{
    AnimationState m_State;

    protected virtual void Cull(Animation animation)
    {
        animation.cullingType = AnimationCullingType.BasedOnRenderers;
    }

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        GameObject cube = GameObject.Find("Culled");
        Animation animation = cube.AddComponent<Animation>();
        AnimationClip clip = new AnimationClip();
        clip.SetCurve("", typeof(Transform), "localScale.y", AnimationCurve.CreateLinear(0, 1, 10, 2));
        animation.AddClip(clip, "grow");
        animation.Play("grow");
        Cull(animation);
        m_State = animation["grow"];
        Console.WriteLine(GetType().Name + " type " + animation.cullingType + " only if visible " +
                          animation.animateOnlyIfVisible);
    }

    void Update()
    {
        int frame = Time.frameCount;
        transform.position = frame >= 5 && frame < 10 ? new Vector3(100, 0, -5) : new Vector3(0, 0, -5);
    }

    void LateUpdate()
    {
        Console.WriteLine(GetType().Name + " frame " + Time.frameCount + " time " + m_State.time.ToString("0.0"));
    }
}
