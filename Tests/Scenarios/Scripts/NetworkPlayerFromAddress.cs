using System;
using ZorvoEngine;

// Makes network players from an address and a port, a null address among
// them, and prints what each turned out to be.
public class NetworkPlayerFromAddress : MonoBehaviour
{
    void Start()
    {
        NetworkPlayer first = new NetworkPlayer("127.0.0.1", 25000);
        NetworkPlayer second = new NetworkPlayer(null, -1);
        Console.WriteLine("NetworkPlayerFromAddress players " + first + " " + second + " default " +
                          (first == new NetworkPlayer() && second == new NetworkPlayer()));
    }
}
