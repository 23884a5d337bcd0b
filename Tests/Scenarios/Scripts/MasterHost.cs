using System;
using ZorvoEngine;

// Starts a server, registers it with the master server on masterPort and
// reports the master server's events; quits when its first player leaves.
public class MasterHost : MonoBehaviour
{
    public int port;
    public int masterPort;

    void Start()
    {
        MasterServer.ipAddress = "127.0.0.1";
        MasterServer.port = masterPort;
        Console.WriteLine("master server " + MasterServer.ipAddress + ":" + MasterServer.port);
        Console.WriteLine("host start " + Network.InitializeServer(4, port, false));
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
