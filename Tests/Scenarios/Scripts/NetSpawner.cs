using System;
using ZorvoEngine;

// Makes a prefab on every peer: role 0 is the server, which makes two as it
// starts, before anyone has joined (one from the prefab's script), after
// trying before it is a server and with an object that is no listed prefab;
// role 1 a client, which makes its own once connected and leaves when all
// three objects are there.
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
            ZorvoEngine.Object early = Network.Instantiate(prefab, Vector3.zero, Quaternion.identity, 0);
            Console.WriteLine("unconnected made null " + (early == null));
            Network.InitializeServer(4, port);
            ZorvoEngine.Object made = Network.Instantiate(prefab, new Vector3(1, 2, 3), Quaternion.identity, 0);
            Report("server made", (GameObject)made);
            Component part = prefab.GetComponent<NetSpawned>();
            made = Network.Instantiate(part, new Vector3(7, 8, 9), Quaternion.identity, 0);
            Report("server made by its script", ((NetSpawned)made).gameObject);
            ZorvoEngine.Object unlisted = Network.Instantiate(gameObject, Vector3.zero, Quaternion.identity, 0);
            Console.WriteLine("unlisted made null " + (unlisted == null));
        }
        else
            Network.Connect("127.0.0.1", port);
    }

    void OnConnectedToServer()
    {
        ZorvoEngine.Object made = Network.Instantiate(prefab, new Vector3(4, 5, 6), Quaternion.identity, 0);
        Report("client made", (GameObject)made);
    }

    void Update()
    {
        if (role == 1 && NetSpawned.count == 3 && !leaving)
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
