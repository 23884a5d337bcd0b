using System;
using ZorvoEngine;

// Reports, every frame, whether the bundled Animation of the cube "Slider"
// plays, its default clip and the cube's x; frames advance a tenth of a second.
public class BundledClipWatcher : MonoBehaviour
{
    Transform m_Slider;

    void Awake()
    {
        Time.captureFramerate = 10;
    }

    void Start()
    {
        m_Slider = GameObject.Find("Slider").transform;
        Animation animation = m_Slider.gameObject.animation;
        Console.WriteLine("BundledClipWatcher clip " + animation.clip.name + " playing " + animation.IsPlaying("Slide") +
                          " automatically " + animation.playAutomatically);
    }

    void LateUpdate()
    {
        Console.WriteLine("BundledClipWatcher frame " + Time.frameCount + " x " + m_Slider.localPosition.x.ToString("0.00"));
    }
}
