using System;
using ZorvoEngine;

// One peer of a three-player game over remote procedure calls: role 0 is the
// server, which buffers a greeting at its start (and a call it takes back) and calls everyone once two
// players are in; role 1 a client, which calls the server and the other
// client and answers it through the server, and leaves once it has heard
// from everyone.
public class NetRPCPeer : MonoBehaviour
{
    public int role;
    public int port;
    int players;
    int left;
    bool heardAll;
    bool heardOthers;
    bool heardClient;
    bool heardReply;

    void Start()
    {
        if (role == 0)
        {
            Network.InitializeServer(4, port);
            // Buffered and taken back before anyone joins.
            networkView.RPC("Gone", RPCMode.OthersBuffered);
            Network.RemoveRPCs(Network.player);
            networkView.RPC("Hello", RPCMode.AllBuffered, "buffered greeting", 7);
        }
        else
            Network.Connect("127.0.0.1", port);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        if (++players == 2)
        {
            networkView.RPC("ToAll", RPCMode.All, "to all");
            networkView.RPC("ToOthers", RPCMode.Others, "to others");
            networkView.RPC("ToOne", player, "just you");
        }
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        if (++left == 2)
            Application.Quit();
    }

    void OnConnectedToServer()
    {
        networkView.RPC("FromClient", RPCMode.Server, "hi from " + Network.player);
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Application.Quit();
    }

    [RPC]
    void Hello(string text, int number, NetworkMessageInfo info)
    {
        Console.WriteLine("Hello '" + text + "' " + number + " from " + info.sender + " via " + info.networkView.viewID);
    }

    [RPC]
    void Gone()
    {
        Console.WriteLine("Gone arrived");
    }

    [RPC]
    void FromClient(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("FromClient '" + text + "' from " + info.sender);
    }

    [RPC]
    void ToAll(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("ToAll '" + text + "' from " + info.sender);
        heardAll = true;
        if (role == 1)
            networkView.RPC("ClientToOthers", RPCMode.Others, Network.player);
        LeaveWhenDone();
    }

    [RPC]
    void ToOthers(string text)
    {
        Console.WriteLine("ToOthers '" + text + "'");
        heardOthers = true;
        LeaveWhenDone();
    }

    [RPC]
    void ClientToOthers(NetworkPlayer from, NetworkMessageInfo info)
    {
        Console.WriteLine("ClientToOthers from player " + from + ", sender " + info.sender);
        heardClient = true;
        // The other client is no player here: the server forwards the answer.
        if (role == 1)
            networkView.RPC("Reply", from, "answer to " + from);
        LeaveWhenDone();
    }

    [RPC]
    void Reply(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("Reply '" + text + "' from " + info.sender + " to " + Network.player);
        heardReply = true;
        LeaveWhenDone();
    }

    [RPC]
    void ToOne(string text)
    {
        Console.WriteLine("ToOne '" + text + "' at " + Network.player);
    }

    void LeaveWhenDone()
    {
        if (role == 1 && heardAll && heardOthers && heardClient && heardReply)
            Network.Disconnect();
    }
}
