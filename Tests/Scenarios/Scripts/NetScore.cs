using System;
using ZorvoEngine;

// A script's own state over its network view. Role 0, the server: counts a
// score up to 50 once a player is in and then labels it done. Role 1, a
// client: reports the state when it is complete, and that the stream it kept
// from a callback refuses to be used afterwards; then leaves.
public class NetScore : MonoBehaviour
{
    public int role;
    public int port;
    int score;
    string label = "counting";
    bool counting;
    bool connected;
    BitStream kept;
    string lastSender = "none";
    bool stamped;

    void Start()
    {
        if (role == 0)
            Network.InitializeServer(4, port);
        else
            Network.Connect("127.0.0.1", port);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        counting = true;
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Application.Quit();
    }

    void OnConnectedToServer()
    {
        connected = true;
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Application.Quit();
    }

    void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
    {
        stream.Serialize(ref score);
        stream.Serialize(ref label);
        if (stream.isReading)
        {
            lastSender = info.sender.ToString();
            stamped = info.timestamp > 0;
        }
        kept = stream;
    }

    void Update()
    {
        if (role == 0 && counting)
        {
            if (score < 50)
                ++score;
            else
                label = "done";
        }
        if (role == 1 && connected && label == "done")
        {
            connected = false;
            Console.WriteLine("client sees score " + score + ", " + label + ", from player " + lastSender +
                              ", stamped " + stamped);
            try
            {
                Console.WriteLine("kept stream reading " + kept.isReading);
            }
            catch (NullReferenceException)
            {
                Console.WriteLine("kept stream refused");
            }
            Network.Disconnect();
        }
    }
}
