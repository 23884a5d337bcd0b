using ZorvoEngine;

// On the AR camera: when the AR library could not start, blanks the camera
// picture and fills the screen with a window saying why, whose one button
// quits the application.
public class InitErrorScreen : MonoBehaviour
{
    public const int InitFailed = -1;
    public const int DeviceNotSupported = -2;

    const string Title = "Augmented reality unavailable";
    const string QuitCaption = "Quit";
    const string NotSupportedText = "This device is not supported: it cannot run the augmented reality view.";
    const string FailedText = "The augmented reality view could not be started. Check that the camera is free and try again.";

    string errorText = "";
    bool errorOccurred;

    public string ErrorText
    {
        get { return errorText; }
    }

    public bool ErrorOccurred
    {
        get { return errorOccurred; }
    }

    void Start()
    {
        int code = ZEDI.GetInitErrorCode();
        if (code != 0)
        {
            SetErrorCode(code);
            SetErrorOccurred(true);
        }
    }

    // Codes other than the two known ones keep the text as it is.
    public void SetErrorCode(int code)
    {
        if (code == DeviceNotSupported)
            errorText = NotSupportedText;
        else if (code == InitFailed)
            errorText = FailedText;
    }

    public void SetErrorOccurred(bool occurred)
    {
        errorOccurred = occurred;
        if (occurred)
            GetComponent<Camera>().clearFlags = CameraClearFlags.SolidColor;
    }

    void OnGUI()
    {
        if (errorOccurred)
            GUI.Window(0, new Rect(0f, 0f, Screen.width, Screen.height), DrawWindowContent, Title);
    }

    public void DrawWindowContent(int id)
    {
        GUI.Label(LabelRect(Screen.width, Screen.height), errorText);
        if (GUI.Button(QuitButtonRect(Screen.width, Screen.height), QuitCaption))
            Application.Quit();
    }

    public static Rect LabelRect(int width, int height)
    {
        return new Rect(10f, 25f, width - 20, height - 95);
    }

    // Centred in whole pixels.
    public static Rect QuitButtonRect(int width, int height)
    {
        return new Rect(width / 2 - 75, height - 60, 150f, 50f);
    }
}
