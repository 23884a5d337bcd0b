using System;
using System.Collections;
using ZorvoEngine;

// Role 0, the server: allocates a view ID, and destroys the scene's network
// view on every peer a second after a player joined. Role 1, a client: uses up
// the view IDs of its batches, asks for more and gets them a moment later;
// leaves once the scene's view is gone.
public class NetViewIDs : MonoBehaviour
{
    public int role;
    public int port;
    bool connected;

    void Start()
    {
        if (role == 0)
        {
            Network.InitializeServer(4, port);
            Console.WriteLine("server allocated " + Network.AllocateViewID());
        }
        else
            Network.Connect("127.0.0.1", port);
    }

    IEnumerator OnPlayerConnected(NetworkPlayer player)
    {
        yield return new WaitForSeconds(1.0f);
        Network.Destroy(GameObject.Find("NetTarget"));
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Application.Quit();
    }

    void OnConnectedToServer()
    {
        connected = true;
        NetworkViewID first = Network.AllocateViewID();
        NetworkViewID last = first;
        for (int i = 1; i < 100; ++i)
            last = Network.AllocateViewID();
        NetworkViewID none = Network.AllocateViewID();
        Console.WriteLine("client allocated " + first + " to " + last + ", then unassigned " +
                          (none == NetworkViewID.unassigned) + ", mine " + last.isMine + ", owner " + last.owner);
        StartCoroutine(AllocateLater());
    }

    IEnumerator AllocateLater()
    {
        yield return new WaitForSeconds(0.5f);
        Console.WriteLine("client allocated later " + Network.AllocateViewID());
    }

    void Update()
    {
        if (role == 1 && connected && GameObject.Find("NetTarget") == null)
        {
            connected = false;
            Network.Disconnect();
        }
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Application.Quit();
    }
}
