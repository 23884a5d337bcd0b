using System;
using ZorvoEngine;

// Lives in a level file; says when its level's objects come alive.
public class LevelMarker : MonoBehaviour
{
    void Awake()
    {
        Console.WriteLine("marker awake: " + gameObject.name);
    }
}
