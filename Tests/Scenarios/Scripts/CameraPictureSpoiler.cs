using System;
using System.IO;
using ZorvoEngine;

// In frame 15 overwrites every picture of the player's camera folder
// ("camera" in the working folder) with text, as if the camera were lost.
public class CameraPictureSpoiler : MonoBehaviour
{
    const int SpoiledFrame = 15;
    int m_Frame;

    void Update()
    {
        if (++m_Frame != SpoiledFrame)
            return;
        foreach (string picture in Directory.GetFiles("camera"))
            File.WriteAllText(picture, "no longer a picture");
        Console.WriteLine("pictures spoiled in frame " + m_Frame);
    }
}
