using System;
using ZorvoEngine;

// Role 0, the server: once a player is in, moves, turns and scales its object
// over a second and then holds it. Role 1, a client: reports when its copy of
// the object has arrived where the server left it, and leaves.
public class NetMover : MonoBehaviour
{
    public int role;
    public int port;
    int startFrame = -1;
    bool connected;

    static readonly Vector3 Final = new Vector3(3.0f, 1.0f, 0.5f);

    void Start()
    {
        if (role == 0)
        {
            // Refused, each with its report: no rate would synchronise nothing at all.
            Network.sendRate = float.NaN;
            Network.sendRate = -1.0f;
            Console.WriteLine("send rate " + Network.sendRate);
            Network.InitializeServer(4, port);
        }
        else
            Network.Connect("127.0.0.1", port);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        startFrame = Time.frameCount;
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

    void Update()
    {
        if (role == 0 && startFrame >= 0)
        {
            float t = Mathf.Min((Time.frameCount - startFrame) / 30.0f, 1.0f);
            transform.localPosition = Final * t;
            transform.localRotation = Quaternion.Euler(0, 90 * t, 0);
            transform.localScale = Vector3.one * (1 + t);
        }
        if (role == 1 && connected && (transform.localPosition - Final).magnitude < 1e-4f &&
            Mathf.Abs(transform.localScale.x - 2) < 1e-4f)
        {
            connected = false;
            Vector3 angles = transform.localRotation.eulerAngles;
            Console.WriteLine("client sees the object at " + transform.localPosition + ", turned " +
                              Mathf.Round(angles.y) + ", scaled " + transform.localScale.x);
            Network.Disconnect();
        }
    }
}
