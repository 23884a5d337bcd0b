using System;
using System.Collections.Generic;
using System.Globalization;
using ZorvoEngine;

// Stands in for the tracker where a camera sequence would be slow: at the
// schedule's game times it tells target content switchers a new status
// ("<seconds> <trackable name> <status>; ...", or "clips" for a status to
// have an effect scene log its clip times). Every frame it prints, as
// "w <time> <what> <value>", each change of what the scene scripts switch:
// renderers, sounds, emission, clips starting, wrap modes, scene and button
// state, the walker's and creature's states, and the pose of the objects
// named in Tracked (comma-separated). Game time advances 0.1 s a frame.
public class SceneDirector : MonoBehaviour
{
    const string QueuedSuffix = " - Queued Clone";

    public string Schedule = "";
    public string Tracked = "";

    struct Cue
    {
        public float Time;
        public string Target;
        public int Status;
    }

    readonly List<Cue> cues = new List<Cue>();
    readonly Dictionary<string, string> last = new Dictionary<string, string>();
    int nextCue;

    void Awake()
    {
        Time.captureFramerate = 10;
        foreach (string entry in Schedule.Split(';'))
        {
            string[] parts = entry.Trim().Split(' ');
            if (parts.Length != 3)
                continue;
            Cue cue;
            cue.Time = float.Parse(parts[0], CultureInfo.InvariantCulture);
            cue.Target = parts[1];
            cue.Status = parts[2] == "clips" ? -1 : int.Parse(parts[2], CultureInfo.InvariantCulture);
            cues.Add(cue);
        }
    }

    void Update()
    {
        while (nextCue < cues.Count && cues[nextCue].Time <= Time.time)
        {
            Cue cue = cues[nextCue++];
            foreach (TargetContentSwitcher switcher in SceneObjects.FindAll<TargetContentSwitcher>())
            {
                if (switcher.Trackable != null && switcher.Trackable.TrackableName == cue.Target)
                {
                    Print("cue", cue.Target + " " + cue.Status);
                    if (cue.Status < 0)
                        switcher.GetComponent<EffectScene>().LogClipTimes();
                    else
                        switcher.OnStatusChanged(switcher.Trackable.CurrentStatus, cue.Status);
                }
            }
        }
    }

    void LateUpdate()
    {
        foreach (Renderer renderer in SceneObjects.FindAll<Renderer>())
            Watch(renderer.gameObject.name + " shown", renderer.enabled.ToString());
        foreach (AudioSource audio in SceneObjects.FindAll<AudioSource>())
        {
            // An object's second source is "audio2".
            int index = Array.IndexOf(audio.GetComponents(typeof(AudioSource)), audio);
            Watch(audio.gameObject.name + " audio" + (index > 0 ? (index + 1).ToString() : ""),
                  (audio.clip != null ? audio.clip.name : "none") + (audio.isPlaying ? " playing" : " stopped") + (audio.loop ? " loop" : ""));
        }
        foreach (ParticleSystem particles in SceneObjects.FindAll<ParticleSystem>())
            Watch(particles.gameObject.name + " emission", particles.enableEmission.ToString());
        foreach (Animation clips in SceneObjects.FindAll<Animation>())
        {
            Watch(clips.gameObject.name + " wrap", clips.wrapMode.ToString());
            foreach (AnimationState state in clips)
            {
                string name = state.name.EndsWith(QueuedSuffix) ? state.name.Substring(0, state.name.Length - QueuedSuffix.Length) : state.name;
                string key = clips.gameObject.name + " clip " + state.name;
                string value = state.enabled.ToString();
                string before;
                bool started = state.enabled && (!last.TryGetValue(key, out before) || before != value);
                last[key] = value;
                if (started)
                    Print(clips.gameObject.name + " play", name);
            }
        }
        foreach (SceneBehaviour scene in SceneObjects.FindAll<SceneBehaviour>())
        {
            Watch(scene.gameObject.name + " ready", scene.IsReady().ToString());
            Watch(scene.gameObject.name + " firstShow", scene.FirstShow.ToString());
        }
        foreach (SceneController controller in SceneObjects.FindAll<SceneController>())
        {
            SceneBehaviour current = controller.CurrentScene;
            Watch("controller current", current != null ? current.gameObject.name : "none");
            Watch("controller button", current != null && current.IsReady() ? controller.ButtonImage.name : "none");
            Watch("controller overlay", controller.OverlayShown.ToString());
        }
        foreach (NavMeshWalker walker in SceneObjects.FindAll<NavMeshWalker>())
            Watch(walker.gameObject.name + " walk", walker.WalkState.ToString());
        foreach (CreatureController creature in SceneObjects.FindAll<CreatureController>())
            Watch(creature.gameObject.name + " steer", "target " + Format(creature.Target) + " mode " + creature.Mode +
                                                           " move " + creature.MoveState + " tour " + creature.TourStep);
        foreach (string name in Tracked.Split(','))
        {
            GameObject tracked = name.Length > 0 ? GameObject.Find(name) : null;
            if (tracked == null)
                continue;
            Transform parent = tracked.transform.parent;
            Watch(name + " at", Format(tracked.transform.position) + " facing " + Format(tracked.transform.forward) +
                                    " parent " + (parent != null ? parent.gameObject.name : "none"));
        }
    }

    void Watch(string key, string value)
    {
        string before;
        if (last.TryGetValue(key, out before) && before == value)
            return;
        last[key] = value;
        Print(key, value);
    }

    static void Print(string key, string value)
    {
        Console.WriteLine("w " + Time.time.ToString("F3", CultureInfo.InvariantCulture) + " " + key + " " + value);
    }

    static string Format(Vector3 v)
    {
        return v.x.ToString("F2", CultureInfo.InvariantCulture) + " " + v.y.ToString("F2", CultureInfo.InvariantCulture) + " " +
               v.z.ToString("F2", CultureInfo.InvariantCulture);
    }
}
