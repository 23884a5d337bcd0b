using System;
using ZorvoEngine;

// Role 0, the server: once a player is in, pushes the body along x and stops
// it at x 2. Role 1, a client: reports when its copy of the body rests there,
// and leaves.
public class NetBody : MonoBehaviour
{
    public int role;
    public int port;
    bool pushing;
    bool connected;
    Rigidbody body;

    void Start()
    {
        body = GameObject.Find("Body").GetComponent<Rigidbody>();
        if (role == 0)
            Network.InitializeServer(4, port);
        else
            Network.Connect("127.0.0.1", port);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        pushing = true;
        body.velocity = new Vector3(2, 0, 0);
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

    void FixedUpdate()
    {
        if (role == 0 && pushing && body.position.x >= 2)
        {
            pushing = false;
            body.velocity = Vector3.zero;
            body.position = new Vector3(2, 1, 0);
        }
    }

    void Update()
    {
        if (role == 1 && connected && Mathf.Abs(body.position.x - 2) < 1e-3f && body.velocity.magnitude < 1e-4f)
        {
            connected = false;
            Console.WriteLine("client sees the body at rest at x " + Mathf.Round(body.position.x));
            Network.Disconnect();
        }
    }
}
