using System;
using ZorvoEngine;

// Starts a server on its port (with its password, when it has one), reports
// every connection event with its argument and quits once quitAfter players
// have left.
public class NetServer : MonoBehaviour
{
    public int port;
    public string password;
    public int quitAfter;
    int left;

    void Start()
    {
        Network.incomingPassword = password;
        NetworkConnectionError result = Network.InitializeServer(4, port, false);
        Console.WriteLine("server start " + result + ", peer type " + Network.peerType + ", player " + Network.player);
    }

    void OnServerInitialized(NetworkPlayer player)
    {
        Console.WriteLine("OnServerInitialized " + player + ", isServer " + Network.isServer);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Console.WriteLine("OnPlayerConnected " + player + " from " + player.ipAddress + ", " + Network.connections.Length +
                          " connected");
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Console.WriteLine("OnPlayerDisconnected " + player);
        if (++left == quitAfter)
            Application.Quit();
    }
}
