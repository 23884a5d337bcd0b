using System;
using ZorvoEngine;

// One peer of the loopback soak: role 0 serves on its port and reports every
// five seconds how many calls it ran from each player; role 1 calls the
// server once a frame; role 2 floods it with burst calls a frame, reports
// when the server closes it and connects again a second later.
public class NetSoakPeer : MonoBehaviour
{
    public int role;
    public int port;
    public int burst;
    int sent;
    int[] heard = new int[8];
    float nextReport = 5.0f;
    float reconnectAt = -1.0f;

    void Start()
    {
        if (role == 0)
            Console.WriteLine("soak server " + Network.InitializeServer(4, port, false));
        else
            Console.WriteLine("soak client " + role + " " + Network.Connect("127.0.0.1", port));
    }

    void Update()
    {
        if (role == 0 && Time.realtimeSinceStartup > nextReport)
        {
            nextReport += 5.0f;
            string calls = "";
            for (int player = 1; player < heard.Length; ++player)
                if (heard[player] > 0)
                    calls += ", " + heard[player] + " from player " + player;
            Console.WriteLine("soak server at " + (int)Time.realtimeSinceStartup + " s, " + Network.connections.Length +
                              " connected" + calls);
        }
        if (reconnectAt >= 0.0f && Time.realtimeSinceStartup > reconnectAt)
        {
            reconnectAt = -1.0f;
            Console.WriteLine("soak client " + role + " connects again " + Network.Connect("127.0.0.1", port));
        }
        if (role == 0 || !Network.isClient)
            return;
        for (int i = 0; i < (role == 2 ? burst : 1); ++i)
            networkView.RPC("Hello", RPCMode.Server, "soak " + sent++);
        if (role == 1 && sent % 1000 == 0)
            Console.WriteLine("soak client 1 sent " + sent);
    }

    [RPC]
    void Hello(string text, NetworkMessageInfo info)
    {
        int player = int.Parse(info.sender.ToString());
        if (player >= 0 && player < heard.Length)
            ++heard[player];
    }

    void OnConnectedToServer()
    {
        Console.WriteLine("soak client " + role + " is player " + Network.player);
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        if (role != 0)
            Console.WriteLine("soak client " + role + " left by the server after " + sent + " calls: " + info);
        if (role == 2)
            reconnectAt = Time.realtimeSinceStartup + 1.0f;
    }
}
