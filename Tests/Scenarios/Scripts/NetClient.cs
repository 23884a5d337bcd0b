using System;
using System.Collections;
using ZorvoEngine;

// Connects to the server on loopback with its password, reports the
// connection events with their arguments, and disconnects half a second after
// it is in.
public class NetClient : MonoBehaviour
{
    public int port;
    public string password;

    void Start()
    {
        Console.WriteLine("client connect " + Network.Connect("127.0.0.1", port, password));
    }

    void OnConnectedToServer()
    {
        NetworkPlayer[] players = Network.connections;
        Console.WriteLine("OnConnectedToServer as player " + Network.player + ", isClient " + Network.isClient +
                          ", server player " + players[0] + " on port " + players[0].port);
        StartCoroutine(LeaveSoon());
    }

    IEnumerator LeaveSoon()
    {
        yield return new WaitForSeconds(0.5f);
        Network.Disconnect();
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Console.WriteLine("OnDisconnectedFromServer " + info);
        Application.Quit();
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        Console.WriteLine("OnFailedToConnect " + error);
        Application.Quit();
    }
}
