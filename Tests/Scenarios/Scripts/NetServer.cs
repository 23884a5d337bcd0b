using System;
using ZorvoEngine;

// Starts a server on its port (with its password, when it has one, and
// encrypted when secure), reports every connection event with its argument
// and quits once quitAfter players have left.
public class NetServer : MonoBehaviour
{
    public int port;
    public string password;
    public int quitAfter;
    public bool secure;
    int left;

    void Start()
    {
        Network.incomingPassword = password;
        if (secure)
            Network.InitializeSecurity();
        NetworkConnectionError result = Network.InitializeServer(4, port, false);
        Console.WriteLine("server start " + result + ", peer type " + Network.peerType + ", player " + Network.player);
        // Too late now: refused while the server runs.
        if (secure)
            Network.InitializeSecurity();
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
