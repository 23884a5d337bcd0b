using ZorvoEngine;

// Switches to the "Simple" quality level, which leaves soft vegetation off,
// before anything is drawn.
public class SimpleQualityLevel : MonoBehaviour
{
    void Awake()
    {
        QualitySettings.SetQualityLevel(2);
        Debug.Log("quality level " + QualitySettings.names[QualitySettings.GetQualityLevel()]);
    }
}
