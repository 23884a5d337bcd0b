using System;
using ZorvoEngine;

// Prints the scenes' events for the demo's log as it sees them in each
// frame: an action started by the button (the button's image turns to the
// other action's), a reset (another target's scene became the current one),
// and the walker's arrival at its point and its return to its start.
public class SceneReporter : MonoBehaviour
{
    public SceneController Controller;
    public NavMeshWalker Walker;

    SceneBehaviour m_Scene;
    Texture m_Image;
    int m_WalkState;

    void Update()
    {
        SceneBehaviour scene = Controller.CurrentScene;
        Texture image = Controller.ButtonImage;
        if (m_Scene != null && scene != m_Scene)
            Report("reset", m_Scene.GetType().Name);
        else if (scene != null && image != m_Image && m_Image != null)
            Report(Controller.IsSecondActionNext() ? "first-action" : "second-action", scene.GetType().Name);
        m_Scene = scene;
        m_Image = image;

        int walkState = Walker.WalkState;
        if (walkState == NavMeshWalker.Arriving && m_WalkState == NavMeshWalker.WalkingOut)
            Report("arrival", Walker.name);
        else if (walkState == NavMeshWalker.Idle && m_WalkState == NavMeshWalker.WalkingBack)
            Report("return", Walker.name);
        m_WalkState = walkState;
    }

    static void Report(string kind, string name)
    {
        Console.WriteLine("scene " + kind + " " + name + " at frame " + Time.frameCount);
    }
}
