using System;
using ZorvoEngine;

// Loads the second level of the build on its third frame and tells, three frames
// later, which level it is still in.
public class LevelLoader : MonoBehaviour
{
    int m_Frames;

    void Update()
    {
        ++m_Frames;
        if (m_Frames == 3)
        {
            Console.WriteLine("LevelLoader loads level 1 of " + Application.levelCount);
            Application.LoadLevel(1);
        }
        else if (m_Frames == 6)
        {
            Console.WriteLine("LevelLoader still in level " + Application.loadedLevel);
        }
    }
}
