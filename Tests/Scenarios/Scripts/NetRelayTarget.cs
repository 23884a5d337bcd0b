using System;
using ZorvoEngine;

// A client that says hello to the other players once it is in, reports every
// Hello it runs with who made it, and leaves at the one saying "last".
public class NetRelayTarget : MonoBehaviour
{
    public int port;

    void Start()
    {
        Console.WriteLine("target connect " + Network.Connect("127.0.0.1", port));
    }

    void OnConnectedToServer()
    {
        networkView.RPC("Hello", RPCMode.Others, "joined");
    }

    [RPC]
    void Hello(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("target ran Hello '" + text + "' from " + info.sender);
        if (text == "last")
            Network.Disconnect();
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Application.Quit();
    }
}
