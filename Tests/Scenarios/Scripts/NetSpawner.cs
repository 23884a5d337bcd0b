using System;
using ZorvoEngine;

// Makes a prefab on every peer: role 0 is the server, which makes one as it
// starts, before anyone has joined; role 1 a client, which makes its own once
// connected and leaves when both objects are there.
public class NetSpawner : MonoBehaviour
{
    public int role;
    public int port;
    public GameObject prefab;
    bool leaving;

    void Start()
    {
        if (role == 0)
        {
            Network.InitializeServer(4, port);
            Report("server made", (GameObject)Network.Instantiate(prefab, new Vector3(1, 2, 3), Quaternion.identity, 0));
        }
        else
            Network.Connect("127.0.0.1", port);
    }

    void OnConnectedToServer()
    {
        Report("client made", (GameObject)Network.Instantiate(prefab, new Vector3(4, 5, 6), Quaternion.identity, 0));
    }

    void Update()
    {
        if (role == 1 && NetSpawned.count == 2 && !leaving)
        {
            leaving = true;
            Network.Disconnect();
        }
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Application.Quit();
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Application.Quit();
    }

    public static string Describe(GameObject made)
    {
        Vector3 at = made.transform.position;
        return made.name + " with " + made.GetComponent<NetworkView>().viewID + " at " + (int)at.x + " " + (int)at.y +
               " " + (int)at.z;
    }

    static void Report(string what, GameObject made)
    {
        Console.WriteLine(what + " " + Describe(made));
    }
}
