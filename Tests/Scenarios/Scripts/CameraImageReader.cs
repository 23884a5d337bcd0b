using System;
using ZorvoEngine;

// Asks the camera device for grey camera images and prints each frame's image
// as the AR manager's update copied it; quits once it has read two, however
// late the camera's pictures come.
public class CameraImageReader : MonoBehaviour
{
    int m_Frame;
    int m_Images;

    void Start()
    {
        CameraDevice camera = CameraDevice.Instance;
        Console.WriteLine("grey format " + camera.SetFrameFormat(Image.PIXEL_FORMAT.GRAYSCALE, true) + " again " +
                          camera.SetFrameFormat(Image.PIXEL_FORMAT.GRAYSCALE, true) + " images " +
                          camera.GetAllImages().Count);
        Console.WriteLine("never enabled off " + camera.SetFrameFormat(Image.PIXEL_FORMAT.RGB565, false));
    }

    void LateUpdate()
    {
        m_Frame++;
        Image image = CameraDevice.Instance.GetCameraImage(Image.PIXEL_FORMAT.GRAYSCALE);
        if (image == null)
        {
            Console.WriteLine("frame " + m_Frame + " no image");
            return;
        }
        byte centre = image.Pixels[image.Stride * (image.Height / 2) + image.Width / 2];
        Console.WriteLine("frame " + m_Frame + " image " + image.Width + "x" + image.Height + " stride " +
                          image.Stride + " bytes " + image.Pixels.Length + " centre " + centre);
        if (++m_Images == 2)
            Application.Quit();
    }
}
