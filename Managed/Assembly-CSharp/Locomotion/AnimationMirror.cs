using ZorvoEngine;

// Makes its object a synchronised copy of an animated source: the same states
// with the same weights and times, and the source's pose plus an offset.
public class AnimationMirror : MonoBehaviour
{
    public GameObject source;
    public Vector3 positionOffset = Vector3.zero;

    public void CopyAnimationStates()
    {
        Animation mine = animation;
        foreach (AnimationState s in source.animation)
        {
            AnimationState copy = mine[s.name];
            if (copy == null)
            {
                mine.AddClip(s.clip, s.name);
                copy = mine[s.name];
            }
            if (copy.enabled != s.enabled)
            {
                copy.wrapMode = s.wrapMode;
                copy.enabled = s.enabled;
                copy.speed = s.speed;
            }
            copy.weight = s.weight;
            copy.time = s.time;
        }
    }

    // After the frame's animation, so the copy shows this frame's pose.
    void LateUpdate()
    {
        Transform from = source.transform;
        transform.position = from.position + positionOffset;
        transform.rotation = from.rotation;
    }
}
