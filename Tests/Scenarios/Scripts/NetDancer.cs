using System;
using ZorvoEngine;

// Role 0, the server: once a player is in, stops the Slide its dancer plays
// and holds Lift half weighted at 0.75 s. Role 1, a client: reports when its
// copy of the dancer's animation shows the same, and leaves. Both hold their
// states still, so that only what arrives changes them.
public class NetDancer : NetRolePeer
{
    Animation dancer;

    void Awake()
    {
        dancer = GameObject.Find("Dancer").GetComponent<Animation>();
        dancer["Slide"].speed = 0;
        dancer["Lift"].speed = 0;
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        dancer.Stop("Slide");
        AnimationState lift = dancer["Lift"];
        lift.enabled = true;
        lift.weight = 0.5f;
        lift.time = 0.75f;
    }

    void Update()
    {
        AnimationState slide = dancer["Slide"];
        AnimationState lift = dancer["Lift"];
        if (role == 1 && connected && !slide.enabled && lift.enabled && Mathf.Abs(lift.weight - 0.5f) < 0.01f &&
            Mathf.Abs(lift.time - 0.75f) < 0.01f)
        {
            connected = false;
            Console.WriteLine("client sees Slide " + slide.enabled + ", Lift " + lift.enabled + " weight " +
                              lift.weight.ToString("0.00") + " at " + lift.time.ToString("0.00") + " s, view observes " +
                              dancer.GetComponent<NetworkView>().observed.GetType().Name);
            Network.Disconnect();
        }
    }
}
