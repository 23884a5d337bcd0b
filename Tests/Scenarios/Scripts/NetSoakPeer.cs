using System;
using ZorvoEngine;

// One peer of the loopback soak: role 0 serves on its port and reports every
// five seconds how many calls it ran from each player; role 1 calls the
// server once a frame; role 2 floods it with burst calls a frame, reports
// when the server closes it and connects again a second later. Hostile roles:
// 3 connects again and again, each time leaving 900 calls for later players;
// 4 floods the server's log with calls on a view (the game object "Ghost")
// that the server does not have, and connects again when it is closed.
public class NetSoakPeer : MonoBehaviour
{
    public int role;
    public int port;
    public int burst;
    int sent;
    int[] heard = new int[8];
    float nextReport = 5.0f;
    float reconnectAt = -1.0f;
    float leaveAt = -1.0f;
    int cycles;

    void Start()
    {
        if (role == 0)
            Console.WriteLine("soak server " + Network.InitializeServer(10, port, false));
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
        if (role == 3)
        {
            if (leaveAt < 0.0f)
            {
                for (int i = 0; i < 900; ++i)
                    networkView.RPC("Hello", RPCMode.OthersBuffered, "kept " + sent++);
                leaveAt = Time.realtimeSinceStartup + 0.5f;
            }
            else if (Time.realtimeSinceStartup > leaveAt)
                Network.Disconnect();
            return;
        }
        if (role == 4)
        {
            NetworkView ghost = GameObject.Find("Ghost").networkView;
            for (int i = 0; i < burst / 10; ++i)
                ghost.RPC("Hello", RPCMode.Server, "flood " + sent++);
            return;
        }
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
        if (role == 3)
        {
            leaveAt = -1.0f;
            if (++cycles % 20 == 0)
                Console.WriteLine("soak client 3 left " + cycles + " times after " + sent + " calls");
            reconnectAt = Time.realtimeSinceStartup + 0.2f;
            return;
        }
        if (role != 0)
            Console.WriteLine("soak client " + role + " left by the server after " + sent + " calls: " + info);
        if (role == 2 || role == 4)
            reconnectAt = Time.realtimeSinceStartup + 1.0f;
    }
}
