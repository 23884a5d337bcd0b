using System;
using ZorvoEngine;

// The object a networked destroy removes; says so when it goes.
public class NetTarget : MonoBehaviour
{
    void OnDestroy()
    {
        Console.WriteLine("NetTarget destroyed, server " + Network.isServer);
    }
}
