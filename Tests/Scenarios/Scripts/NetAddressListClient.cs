using System;
using ZorvoEngine;

// A second after it starts (each address gets one ping, so the server must
// be up), connects to the first of its addresses that answers on port, with
// an address of a documentation network that never does put first; reports
// the outcome and leaves once it is in.
public class NetAddressListClient : MonoBehaviour
{
    public int port;
    bool asked;

    void Update()
    {
        if (asked || Time.time < 1.0f)
            return;
        asked = true;
        string[] addresses = { "198.51.100.7", "", "127.0.0.1" };
        Console.WriteLine("address list connect " + Network.Connect(addresses, port));
    }

    void OnConnectedToServer()
    {
        Console.WriteLine("address list OnConnectedToServer on port " + Network.connections[0].port);
        Network.Disconnect();
        Application.Quit();
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        Console.WriteLine("address list OnFailedToConnect " + error);
        Application.Quit();
    }
}
