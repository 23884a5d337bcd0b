using System;
using ZorvoEngine;

// A server of that many connections facing hostile peers: it reports every
// connection event and quits once quitAfter players have left. With a master
// server port it first registers with that master server on loopback, so it
// holds a connection of its own as well.
public class NetHostileServer : MonoBehaviour
{
    public int port;
    public int connections;
    public int masterPort;
    public int quitAfter;
    int left;

    void Start()
    {
        Console.WriteLine("server start " + Network.InitializeServer(connections, port, false));
        if (masterPort == 0)
            return;
        MasterServer.ipAddress = "127.0.0.1";
        MasterServer.port = masterPort;
        MasterServer.RegisterHost("HostileTest", "one seat");
    }

    void OnMasterServerEvent(MasterServerEvent what)
    {
        Console.WriteLine("OnMasterServerEvent " + what);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Console.WriteLine("OnPlayerConnected " + player + ", " + Network.connections.Length + " connected");
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Console.WriteLine("OnPlayerDisconnected " + player);
        if (++left == quitAfter)
            Application.Quit();
    }
}
