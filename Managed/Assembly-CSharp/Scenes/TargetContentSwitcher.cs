using ZorvoEngine;

// On every target object: shows the target's content while it is detected or
// tracked and hides it otherwise, telling the target's scene, and resets the
// scene that was current when another target is found.
// Serialized field: the scene controller.
public class TargetContentSwitcher : MonoBehaviour, ITrackableStatusListener
{
    public SceneController Controller;

    TrackableBehaviour trackable;

    public TrackableBehaviour Trackable
    {
        get { return trackable; }
    }

    void Start()
    {
        trackable = GetComponent<TrackableBehaviour>();
        if (trackable != null)
            trackable.RegisterStatusListener(this);
        HideContent();
    }

    public void OnStatusChanged(int previousStatus, int newStatus)
    {
        if (TrackableBehaviour.IsSeen(newStatus))
            ShowContent();
        else
            HideContent();
    }

    // A target without a scene only shows and hides its renderers: the
    // current scene stays, since nothing would take its place.
    public void ShowContent()
    {
        SetRenderersEnabled(true);
        SceneBehaviour scene = GetComponent<SceneBehaviour>();
        if (scene != null)
        {
            SceneBehaviour current = Controller.CurrentScene;
            if (current != null && current != scene)
            {
                current.ResetScene();
                Controller.ResetAllScenes();
            }
            Controller.CurrentScene = scene;
            scene.OnTargetFound();
        }
        Debug.Log("Target " + TrackableNameOrNone() + " found.");
    }

    public void HideContent()
    {
        SetRenderersEnabled(false);
        SceneBehaviour scene = GetComponent<SceneBehaviour>();
        if (scene != null)
            scene.OnTargetLost();
        Debug.Log("Target " + TrackableNameOrNone() + " lost.");
    }

    void SetRenderersEnabled(bool enabled)
    {
        foreach (Renderer renderer in GetComponentsInChildren<Renderer>())
            renderer.enabled = enabled;
    }

    string TrackableNameOrNone()
    {
        return trackable != null ? trackable.TrackableName : "(none)";
    }
}
