using System;
using ZorvoEngine;

// Asks to quit and takes it back on frame 10, then quits for good on frame 20.
public class Quitter : MonoBehaviour
{
    int m_Frames;

    void Update()
    {
        ++m_Frames;
        if (m_Frames == 10)
        {
            Application.Quit();
            Application.CancelQuit();
            Console.WriteLine("Quitter cancelled at 10");
        }
        else if (m_Frames == 20)
        {
            Console.WriteLine("Quitter quits at 20");
            Application.Quit();
        }
    }

    void OnApplicationQuit()
    {
        Console.WriteLine("Quitter told to quit after " + m_Frames + " frames");
    }
}
