using System.Collections;
using ZorvoEngine;

// What a target brings to life: an idle presentation when the target is
// found, two actions the action button starts, and a reset. It serializes
// nothing; the state every scene keeps and the switches their timelines use
// are here.
public abstract class SceneBehaviour : MonoBehaviour
{
    protected bool ready;
    protected bool firstShow = true;

    public abstract void OnTargetLost();
    public abstract void OnTargetFound();
    public abstract void ResetScene();
    public abstract void RunFirstAction();
    public abstract void RunSecondAction();

    // The action button shows while this holds.
    public bool IsReady()
    {
        return ready;
    }

    // The idle presentation is still to come: the target has not been found
    // since the start or the last reset.
    public bool FirstShow
    {
        get { return firstShow; }
    }

    // An action hides the button until one of its timelines shows it again;
    // the timeline's first step runs now.
    protected void StartAction(IEnumerator timeline)
    {
        ready = false;
        StartCoroutine(timeline);
    }

    // Props show and hide through their renderers only.
    protected static void SetShown(GameObject prop, bool shown)
    {
        prop.GetComponent<Renderer>().enabled = shown;
    }

    protected static void SetEmitting(ParticleSystem particles, bool emitting)
    {
        particles.enableEmission = emitting;
    }

    // The pose is kept local to the parent, so that a target that moved in
    // the world since the start still gets its model back where it stood on it.
    protected struct Pose
    {
        public Transform Parent;
        public Vector3 Position;
        public Quaternion Rotation;

        public static Pose Of(Transform transform)
        {
            Pose pose;
            pose.Parent = transform.parent;
            pose.Position = transform.localPosition;
            pose.Rotation = transform.localRotation;
            return pose;
        }

        public void RestoreTo(Transform transform)
        {
            transform.parent = Parent;
            transform.localPosition = Position;
            transform.localRotation = Rotation;
        }
    }
}
