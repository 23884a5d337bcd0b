using System;
using ZorvoEngine;

// Reports the view ID its game object's network view came out of the level with.
public class NetViewReporter : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine(gameObject.name + " has view " + networkView.viewID);
    }
}
