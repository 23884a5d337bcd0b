using ZorvoEngine;

// The two roles of a networked scenario script: role 0 starts a server on
// its port, role 1 connects to it on loopback. Either quits when its peer
// leaves.
public class NetRolePeer : MonoBehaviour
{
    public int role;
    public int port;
    protected bool connected;

    void Start()
    {
        if (role == 0)
            Network.InitializeServer(4, port);
        else
            Network.Connect("127.0.0.1", port);
    }

    protected virtual void OnPlayerDisconnected(NetworkPlayer player)
    {
        Application.Quit();
    }

    protected virtual void OnConnectedToServer()
    {
        connected = true;
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Application.Quit();
    }
}
