using System;
using System.Security;
using ZorvoEngine;

// Pings its address and reports the answer; tells whether the device has a
// public address and what a socket policy prefetch without a policy does.
public class NetUtilities : MonoBehaviour
{
    public string address;
    Ping ping;

    void Start()
    {
        Console.WriteLine("public address " + Network.HavePublicAddress() + ", local address " +
                          Network.player.ipAddress);
        try
        {
            Console.WriteLine("prefetch " + PolicyPrefetcher.Prefetch("127.0.0.1", 843));
        }
        catch (SecurityException e)
        {
            Console.WriteLine("prefetch refused: " + e.Message);
        }
        ping = new Ping(address);
        Console.WriteLine("ping " + ping.ip + " started");
    }

    void Update()
    {
        if (ping == null || !ping.isDone)
            return;
        Console.WriteLine("ping " + ping.ip + " done, answered " + (ping.time >= 0) + ", under a second " +
                          (ping.time < 1000));
        ping.DestroyPing();
        Console.WriteLine("destroyed ping done " + ping.isDone + ", time " + ping.time + ", ip \"" + ping.ip + "\"");
        ping = null;
        Application.Quit();
    }
}
