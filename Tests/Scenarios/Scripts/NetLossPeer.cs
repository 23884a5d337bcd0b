using System;
using System.Collections.Generic;
using ZorvoEngine;

// Under packet loss. Role 0, the server: once a player is in, sends it 200
// numbered reliable calls, a few a frame, while it moves its object; then
// puts the object at its final place, says so, and holds it. Role 1, a
// client: checks that the calls came each once and in order, and reports the
// wall-clock time its copy of the object reached the final place.
public class NetLossPeer : NetRolePeer
{
    const int Count = 200;
    static readonly Vector3 Final = new Vector3(4.0f, 2.0f, 1.0f);
    int sent = -1;
    readonly List<int> received = new List<int>();
    bool reported;

    void OnPlayerConnected(NetworkPlayer player)
    {
        sent = 0;
    }

    [RPC]
    void Numbered(int number)
    {
        received.Add(number);
    }

    [RPC]
    void AllSent()
    {
        bool inOrder = received.Count == Count;
        for (int i = 0; inOrder && i < Count; ++i)
            inOrder = received[i] == i;
        Console.WriteLine("client got " + received.Count + " calls, each once in order " + inOrder);
    }

    static long NowMs()
    {
        return (long)(DateTime.UtcNow - new DateTime(1970, 1, 1)).TotalMilliseconds;
    }

    void Update()
    {
        if (role == 0 && sent >= 0 && sent < Count)
        {
            for (int i = 0; i < 4 && sent < Count; ++i)
                networkView.RPC("Numbered", RPCMode.Others, sent++);
            transform.localPosition = new Vector3(Mathf.Sin(sent * 0.1f), Mathf.Cos(sent * 0.1f), 0);
            if (sent == Count)
            {
                networkView.RPC("AllSent", RPCMode.Others);
                transform.localPosition = Final;
                Console.WriteLine("server holds the object");
            }
        }
        if (role == 1 && connected && !reported && (transform.localPosition - Final).magnitude < 1e-4f)
        {
            reported = true;
            Console.WriteLine("client converged at " + NowMs());
            Network.Disconnect();
        }
    }
}
