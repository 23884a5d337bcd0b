using ZorvoEngine;

// Shows in its object's GUI text the frame rate over the last half second.
public class FrameRateDisplay : MonoBehaviour
{
    float m_Elapsed;
    int m_Frames;

    void Update()
    {
        m_Elapsed += Time.deltaTime;
        ++m_Frames;
        if (m_Elapsed < 0.5f)
            return;
        guiText.text = (m_Frames / m_Elapsed).ToString("F1") + " fps";
        m_Elapsed = 0.0f;
        m_Frames = 0;
    }
}
