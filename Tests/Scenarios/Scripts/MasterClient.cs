using System;
using ZorvoEngine;

// Asks the master server on masterPort for the hosts of its game type once a
// second until one is listed, prints it and connects to it (through the
// facilitator on facilitatorPort when the host uses NAT).
public class MasterClient : MonoBehaviour
{
    public int masterPort;
    public int facilitatorPort;
    float nextQuery;
    bool connecting;

    void Start()
    {
        MasterServer.ipAddress = "127.0.0.1";
        MasterServer.port = masterPort;
        if (facilitatorPort != 0)
        {
            Network.natFacilitatorIP = "127.0.0.1";
            Network.natFacilitatorPort = facilitatorPort;
        }
    }

    void Update()
    {
        if (connecting || Time.time < nextQuery)
            return;
        nextQuery = Time.time + 1.0f;
        MasterServer.RequestHostList("ZorvoScenario");
    }

    void OnMasterServerEvent(MasterServerEvent msEvent)
    {
        HostData[] hosts = MasterServer.PollHostList();
        Console.WriteLine("client OnMasterServerEvent " + msEvent + ", " + hosts.Length + " hosts");
        if (connecting || hosts.Length == 0)
            return;
        HostData host = hosts[0];
        Console.WriteLine("host \"" + host.gameName + "\" of " + host.gameType + ", " + host.connectedPlayers + "/" +
                          host.playerLimit + " players, nat " + host.useNat + ", password " + host.passwordProtected +
                          ", comment \"" + host.comment + "\", " + host.ip.Length + " addresses, port " + host.port +
                          ", guid set " + (host.guid.Length > 0));
        connecting = true;
        Console.WriteLine("client connect " + Network.Connect(host) + ", nat " + Network.useNat);
    }

    void OnConnectedToServer()
    {
        Console.WriteLine("client OnConnectedToServer as player " + Network.player);
        Network.Disconnect();
        Application.Quit();
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        Console.WriteLine("client OnFailedToConnect " + error);
        Application.Quit();
    }
}
