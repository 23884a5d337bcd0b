using System;
using ZorvoEngine;

// Starts a server, then has the connection tester on testerPort find the NAT
// type (forced) and, once that is known, run the test this device would
// choose; prints each result as it arrives.
public class NetTester : MonoBehaviour
{
    public int port;
    public int testerPort;
    int stage;

    void Start()
    {
        Console.WriteLine("tester server " + Network.InitializeServer(4, port, false));
        Network.connectionTesterIP = "127.0.0.1";
        Network.connectionTesterPort = testerPort;
        Console.WriteLine("tester at " + Network.connectionTesterIP + ":" + Network.connectionTesterPort);
        Console.WriteLine("NAT test started " + Network.TestConnectionNAT(true));
    }

    void Update()
    {
        if (stage == 0)
        {
            ConnectionTesterStatus nat = Network.TestConnectionNAT();
            if (nat == ConnectionTesterStatus.Undetermined)
                return;
            Console.WriteLine("NAT test " + nat + ", asked again " + Network.TestConnection());
            Console.WriteLine("chosen test started " + Network.TestConnection(true));
            stage = 1;
            return;
        }
        if (stage != 1)
            return;
        ConnectionTesterStatus chosen = Network.TestConnection();
        if (chosen == ConnectionTesterStatus.Undetermined)
            return;
        Console.WriteLine("chosen test " + chosen);
        stage = 2;
        Application.Quit();
    }
}
