using System.Collections;
using ZorvoEngine;

// Holds the scene of the target found last, shows the start overlay for its
// first seconds and the action button, which runs the current scene's first
// and second action in turn.
// Serialized fields, in order: the second-action and first-action button
// images, the overlay's background, corner and centre images, the scenes.
public class SceneController : MonoBehaviour
{
    const float OverlaySeconds = 4.0f;
    const float CentreAspect = 1.2687366f;

    public Texture SecondActionImage;
    public Texture FirstActionImage;
    public Texture OverlayBackground;
    public Texture OverlayCorner;
    public Texture OverlayCentre;
    public SceneBehaviour[] Scenes;

    Texture buttonImage;
    SceneBehaviour currentScene;
    bool overlayShown;
    bool firstPassPending;

    public Texture ButtonImage
    {
        get { return buttonImage; }
    }

    public SceneBehaviour CurrentScene
    {
        get { return currentScene; }
        set { currentScene = value; }
    }

    public bool OverlayShown
    {
        get { return overlayShown; }
    }

    void Start()
    {
        buttonImage = FirstActionImage;
        overlayShown = true;
        firstPassPending = true;
    }

    public bool IsSecondActionNext()
    {
        return buttonImage == SecondActionImage;
    }

    public static Rect ButtonRect(int width, int height)
    {
        float s = Mathf.Min(height, width) / 960.0f;
        return new Rect(width - 50f * s - 150f * s, 50f * s, 150f * s, 150f * s);
    }

    // A portrait screen gets the overlay's images at half the size.
    public static Rect OverlayCentreRect(int width, int height)
    {
        float h = height * OverlayScale(width, height);
        float w = h * CentreAspect;
        return new Rect((width - w) / 2f, (height - h) / 2f, w, h);
    }

    public static Rect OverlayCornerRect(int width, int height)
    {
        float side = height * OverlayScale(width, height) / 4f;
        return new Rect(width - side, 0f, side, side);
    }

    static float OverlayScale(int width, int height)
    {
        return height > width ? 0.4f : 0.8f;
    }

    void OnGUI()
    {
        if (firstPassPending)
        {
            StartCoroutine(HideOverlayLater());
            firstPassPending = false;
        }
        int width = Screen.width, height = Screen.height;
        if (currentScene != null && currentScene.IsReady())
        {
            if (GUI.Button(ButtonRect(width, height), buttonImage, GUIStyle.emptyStyle))
            {
                if (IsSecondActionNext())
                {
                    buttonImage = FirstActionImage;
                    currentScene.RunSecondAction();
                }
                else
                {
                    buttonImage = SecondActionImage;
                    currentScene.RunFirstAction();
                }
            }
        }
        if (overlayShown)
        {
            GUI.DrawTexture(new Rect(0f, 0f, width, height), OverlayBackground);
            GUI.DrawTexture(OverlayCentreRect(width, height), OverlayCentre);
            GUI.DrawTexture(OverlayCornerRect(width, height), OverlayCorner);
        }
    }

    IEnumerator HideOverlayLater()
    {
        yield return new WaitForSeconds(OverlaySeconds);
        overlayShown = false;
    }

    public void ResetAllScenes()
    {
        buttonImage = FirstActionImage;
        foreach (SceneBehaviour scene in Scenes)
        {
            if (scene != null)
                scene.ResetScene();
        }
    }
}
