using System;
using ZorvoEngine;

// Loads and activates data set "stones", makes its button answer after three
// covered frames of the last five (the high sensitivity), then prints at each
// tracking update where the part of the camera sequence changes (the sequence
// lights one of three cells of sixteen pixels in the top left corner of its
// pictures, from (16, 16) every 32 pixels: before the cover, covered, after
// it) and each press and release of the virtual button, with the frame. Once
// the sequence starts again after a cover that came while the target was
// seen, the player quits.
public class VirtualButtonPresses : MonoBehaviour, ITrackingUpdateListener, IVirtualButtonListener
{
    const int Cell = 16;
    static readonly string[] PartNames = {"before", "covered", "after"};

    ImageTargetBehaviour m_Target;
    VirtualButtonBehaviour m_Button;
    bool m_Loaded;
    int m_Part = -1;
    bool m_CoverSeenWhileTracked;

    void Start()
    {
        CameraDevice.Instance.SetFrameFormat(Image.PIXEL_FORMAT.GRAYSCALE, true);
        ((ZEDIBehaviour)FindObjectOfType(typeof(ZEDIBehaviour))).RegisterTrackingUpdateListener(this);
        m_Button = (VirtualButtonBehaviour)FindObjectOfType(typeof(VirtualButtonBehaviour));
        m_Button.RegisterListener(this);
        m_Target = (ImageTargetBehaviour)FindObjectOfType(typeof(ImageTargetBehaviour));
    }

    void Update()
    {
        if (m_Loaded)
            return;
        m_Loaded = true;
        StonesTracking.LoadStones();
        m_Button.SetSensitivity(0);
    }

    public void OnTrackingUpdated()
    {
        int part = SequencePart();
        if (part < 0 || part == m_Part)
            return;
        if (part == 0 && m_Part == 2 && m_CoverSeenWhileTracked)
        {
            Console.WriteLine("sequence played at frame " + Time.frameCount);
            Application.Quit();
            return;
        }
        if (part == 1)
            m_CoverSeenWhileTracked = m_Part == 0 && TrackableBehaviour.IsSeen(m_Target.CurrentStatus);
        m_Part = part;
        Console.WriteLine("frame " + Time.frameCount + " camera " + PartNames[part]);
    }

    public void OnButtonPressed(VirtualButtonBehaviour button)
    {
        Console.WriteLine("frame " + Time.frameCount + " pressed " + button.VirtualButtonName);
    }

    public void OnButtonReleased(VirtualButtonBehaviour button)
    {
        Console.WriteLine("frame " + Time.frameCount + " released " + button.VirtualButtonName);
    }

    // The lit cell's number, or -1 without a camera image or with not exactly one lit.
    static int SequencePart()
    {
        Image image = CameraDevice.Instance.GetCameraImage(Image.PIXEL_FORMAT.GRAYSCALE);
        if (image == null || image.Pixels == null || image.Width < Cell * 6 || image.Height < Cell * 2)
            return -1;
        int lit = -1;
        for (int part = 0; part < PartNames.Length; part++)
        {
            if (image.Pixels[image.Stride * (Cell + Cell / 2) + Cell + 2 * Cell * part + Cell / 2] <= 128)
                continue;
            if (lit >= 0)
                return -1;
            lit = part;
        }
        return lit;
    }
}
