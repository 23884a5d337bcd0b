using System;
using ZorvoEngine;

// Reports that the level holding it was loaded and started.
public class Arrival : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("Arrival started");
    }
}
