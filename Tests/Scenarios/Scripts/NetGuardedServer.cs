using System;
using ZorvoEngine;

// A server whose view takes one remote call, Hello(string), and reports each
// call it runs. At its start it sends itself a string over the limit, adds a
// network view from code and destroys the unassigned view ID, reporting what
// each did. Quits once its player has left.
public class NetGuardedServer : MonoBehaviour
{
    public int port;
    NetworkView added;

    void Start()
    {
        Network.InitializeServer(4, port, false);
        networkView.RPC("Hello", RPCMode.All, new string('p', 5000));
        added = (NetworkView)new GameObject("Added").AddComponent(typeof(NetworkView));
        Console.WriteLine("added view observes " + (added.observed == null ? "nothing" : added.observed.GetType().Name));
        Network.Destroy(new NetworkViewID());
    }

    void Update()
    {
        if (Time.frameCount == 3)
            Console.WriteLine("after destroying the unassigned ID the added view is " + (added == null ? "gone" : "there") +
                              " and this one " + (this == null ? "gone" : "there"));
    }

    [RPC]
    void Hello(string text, NetworkMessageInfo info)
    {
        Console.WriteLine("Hello len " + text.Length + " from " + info.sender);
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Application.Quit();
    }
}
