using System;
using ZorvoEngine;

// Starts a server, registers it with the master server on masterPort and
// reports the master server's events; quits when its first player leaves.
// With a facilitatorPort the server uses NAT punchthrough through it.
public class MasterHost : MonoBehaviour
{
    public int port;
    public int masterPort;
    public int facilitatorPort;

    void Start()
    {
        if (facilitatorPort != 0)
        {
            Network.natFacilitatorIP = "127.0.0.1";
            Network.natFacilitatorPort = facilitatorPort;
        }
        MasterServer.ipAddress = "127.0.0.1";
        MasterServer.port = masterPort;
        Console.WriteLine("master server " + MasterServer.ipAddress + ":" + MasterServer.port);
        Console.WriteLine("host start " + Network.InitializeServer(4, port, facilitatorPort != 0) + ", nat " +
                          Network.useNat);
    }

    void OnServerInitialized(NetworkPlayer player)
    {
        MasterServer.RegisterHost("ZorvoScenario", "Loopback game", "two players at most");
    }

    void OnMasterServerEvent(MasterServerEvent msEvent)
    {
        Console.WriteLine("host OnMasterServerEvent " + msEvent);
    }

    void OnFailedToConnectToMasterServer(NetworkConnectionError error)
    {
        Console.WriteLine("host OnFailedToConnectToMasterServer " + error);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Console.WriteLine("host OnPlayerConnected " + player);
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Console.WriteLine("host OnPlayerDisconnected " + player);
        Application.Quit();
    }
}
