using System;
using ZorvoEngine;

// The script of the prefab NetSpawner makes; says where each copy came from,
// and where it is when a peer asks.
public class NetSpawned : MonoBehaviour
{
    public static int count;

    void OnNetworkInstantiate(NetworkMessageInfo info)
    {
        ++count;
        Console.WriteLine("OnNetworkInstantiate " + NetSpawner.Describe(gameObject) + " from " + info.sender +
                          ", server " + Network.isServer);
    }

    [RPC]
    void Report(NetworkMessageInfo info)
    {
        Console.WriteLine("Report " + NetSpawner.Describe(gameObject) + " to " + info.sender);
    }
}
