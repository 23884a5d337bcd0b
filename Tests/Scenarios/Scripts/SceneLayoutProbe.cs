using System;
using System.Globalization;
using ZorvoEngine;

// Prints the scene controller's button and overlay rectangles and the error
// window's label and button for the screens given, and the scene's quaternion
// inverse of a rotation and of a quaternion that is not one.
public class SceneLayoutProbe : MonoBehaviour
{
    static string Format(Rect r)
    {
        return r.x.ToString("F1", CultureInfo.InvariantCulture) + " " + r.y.ToString("F1", CultureInfo.InvariantCulture) + " " +
               r.width.ToString("F1", CultureInfo.InvariantCulture) + " " + r.height.ToString("F1", CultureInfo.InvariantCulture);
    }

    static string Format(Quaternion q)
    {
        return q.x.ToString("F4", CultureInfo.InvariantCulture) + " " + q.y.ToString("F4", CultureInfo.InvariantCulture) + " " +
               q.z.ToString("F4", CultureInfo.InvariantCulture) + " " + q.w.ToString("F4", CultureInfo.InvariantCulture);
    }

    void Start()
    {
        int[][] screens = { new int[] { 640, 960 }, new int[] { 960, 640 } };
        foreach (int[] screen in screens)
        {
            string size = screen[0] + "x" + screen[1];
            Console.WriteLine("layout " + size + " button " + Format(SceneController.ButtonRect(screen[0], screen[1])));
            Console.WriteLine("layout " + size + " centre " + Format(SceneController.OverlayCentreRect(screen[0], screen[1])));
            Console.WriteLine("layout " + size + " corner " + Format(SceneController.OverlayCornerRect(screen[0], screen[1])));
        }
        Console.WriteLine("error 320x480 label " + Format(InitErrorScreen.LabelRect(320, 480)));
        Console.WriteLine("error 320x480 button " + Format(InitErrorScreen.QuitButtonRect(320, 480)));
        // An odd width centres the button in whole pixels.
        Console.WriteLine("error 321x480 button " + Format(InitErrorScreen.QuitButtonRect(321, 480)));
        Quaternion turn = Quaternion.Euler(10f, 20f, 30f);
        Console.WriteLine("inverse rotation " + Format(CreatureScene.InverseOf(turn)) + " engine " + Format(Quaternion.Inverse(turn)));
        Console.WriteLine("inverse scaled " + Format(CreatureScene.InverseOf(new Quaternion(0f, 0f, 0f, 2f))));
    }
}
