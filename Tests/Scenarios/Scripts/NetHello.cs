using System;
using ZorvoEngine;

// Takes one remote call, Hello(string), on its game object's view and reports
// each call it runs with the view that took it.
public class NetHello : MonoBehaviour
{
    [RPC]
    void Hello(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("Hello len " + text.Length + " at " + networkView.viewID + " from " + info.sender);
    }
}
