using System;
using ZorvoEngine;

// One side of a game through a relay server. Role 0, the server: takes a
// relay port from the relay, greets the player who joins through it, answers
// its call and moves its object; role 1, a client: joins the server by that
// relay port, calls the server, and leaves once it has the answer and sees
// the object where the server left it.
public class NetRelayPeer : MonoBehaviour
{
    public int role;
    public int relayPort;
    public int serverRelayPort;
    public string proxyPassword;
    public string connectPassword;
    int startFrame = -1;
    bool answered;
    bool placed;
    bool done;

    static readonly Vector3 Final = new Vector3(2.0f, 0.5f, 1.0f);

    void Start()
    {
        Network.logLevel = NetworkLogLevel.Full;
        Network.useProxy = true;
        Network.proxyIP = "localhost:" + relayPort;
        Network.proxyPassword = proxyPassword;
        Console.WriteLine("proxy " + Network.proxyIP + ":" + Network.proxyPort + ", use proxy " + Network.useProxy);
        if (role == 0)
        {
            // Information without a view has none to give.
            Console.WriteLine("unassigned " + NetworkViewID.unassigned + ", view of empty information null " +
                              (new NetworkMessageInfo().networkView == null));
            // Its clients come through the relay server and are held to this password all the same.
            Network.incomingPassword = connectPassword;
            Console.WriteLine("server start " + Network.InitializeServer(4, 0));
        }
        else
            Console.WriteLine("client connect " + Network.Connect("127.0.0.1", serverRelayPort, connectPassword));
    }

    void OnServerInitialized(NetworkPlayer player)
    {
        Console.WriteLine("OnServerInitialized " + player + " at " + player.ipAddress + ":" + player.port);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Console.WriteLine("OnPlayerConnected " + player);
        startFrame = Time.frameCount;
        networkView.RPC("Greet", RPCMode.Others, "welcome through the relay");
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Console.WriteLine("OnPlayerDisconnected " + player);
        Application.Quit();
    }

    void OnConnectedToServer()
    {
        Console.WriteLine("OnConnectedToServer as player " + Network.player);
        networkView.RPC("Ask", RPCMode.Server, "question from " + Network.player);
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        Console.WriteLine("OnFailedToConnect " + error);
        Application.Quit();
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Application.Quit();
    }

    [RPC]
    void Greet(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("Greet '" + text + "' from " + info.sender);
    }

    [RPC]
    void Ask(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("Ask '" + text + "' from " + info.sender);
        networkView.RPC("Answer", info.sender, "answer to " + info.sender);
    }

    [RPC]
    void Answer(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("Answer '" + text + "' from " + info.sender);
        answered = true;
    }

    void Update()
    {
        if (role == 0 && startFrame >= 0)
            transform.localPosition = Final * Mathf.Min((Time.frameCount - startFrame) / 30.0f, 1.0f);
        if (role == 1 && !placed && (transform.localPosition - Final).magnitude < 1e-4f)
        {
            placed = true;
            Console.WriteLine("client sees the object at " + transform.localPosition);
        }
        if (role == 1 && answered && placed && !done)
        {
            done = true;
            Network.Disconnect();
        }
    }
}
