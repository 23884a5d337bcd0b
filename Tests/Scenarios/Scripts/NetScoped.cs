using System;
using ZorvoEngine;

// Role 0, the server: takes player 1 out of its object's scope, and once two
// players are in moves the object. Role 1, a client: reports the object where
// it last saw it, when it arrived where the server put it or four seconds
// after joining, and leaves.
public class NetScoped : NetRolePeer
{
    int joined;
    int left;
    float connectedAt = -1;

    static readonly Vector3 Final = new Vector3(3.0f, 1.0f, 0.5f);

    void OnPlayerConnected(NetworkPlayer player)
    {
        NetworkView view = GetComponent<NetworkView>();
        if (player.ToString() == "1")
            Console.WriteLine("server takes player 1 out of scope: " + view.SetScope(player, false));
        if (++joined == 2)
        {
            Console.WriteLine("server scope of itself: " + view.SetScope(Network.player, false));
            transform.localPosition = Final;
        }
    }

    protected override void OnPlayerDisconnected(NetworkPlayer player)
    {
        if (++left == 2)
            base.OnPlayerDisconnected(player);
    }

    protected override void OnConnectedToServer()
    {
        connectedAt = Time.realtimeSinceStartup;
    }

    void Update()
    {
        if (role != 1 || connectedAt < 0)
            return;
        bool arrived = (transform.localPosition - Final).magnitude < 1e-4f;
        if (arrived || Time.realtimeSinceStartup - connectedAt > 4)
        {
            connectedAt = -1;
            Console.WriteLine("client " + Network.player + " has the object at " + transform.localPosition);
            Network.Disconnect();
        }
    }
}
