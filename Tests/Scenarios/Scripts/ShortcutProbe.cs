using System;
using ZorvoEngine;

// The shortcut properties of a component and of its game object.
public class ShortcutProbe : MonoBehaviour
{
    static string Seen(Component component)
    {
        return component != null ? component.GetType().Name : "null";
    }

    void Start()
    {
        GameObject self = gameObject;
        Console.WriteLine("component " + Seen(rigidbody) + " " + Seen(constantForce) + " " + Seen(audio) + " " +
                          Seen(networkView) + " " + Seen(hingeJoint));
        Console.WriteLine("gameObject " + Seen(self.rigidbody) + " " + Seen(self.constantForce) + " " + Seen(self.audio) +
                          " " + Seen(self.networkView) + " " + Seen(self.hingeJoint));
        GameObject bare = new GameObject("bare");
        Console.WriteLine("bare " + Seen(bare.rigidbody) + " " + Seen(bare.audio) + " " + Seen(bare.transform.networkView));
        Application.Quit();
    }
}
