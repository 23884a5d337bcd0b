using System;
using ZorvoEngine;

// The shortcut properties of a component and of its game object.
public class ShortcutProbe : MonoBehaviour
{
    static string Seen(Component component)
    {
        return component != null ? component.GetType().Name : "null";
    }

    // The shortcut of another component on a game object that holds only a component of the class.
    static string Forwarded(string className, Func<Component, Component> shortcut)
    {
        GameObject holder = new GameObject(className);
        Component added = holder.AddComponent(className);
        return " " + className + " " + (added != null && shortcut(holder.transform) == added);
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
        Console.WriteLine("forwarded" + Forwarded("Light", c => c.light) + Forwarded("Animation", c => c.animation) +
                          Forwarded("Camera", c => c.camera) + Forwarded("MeshRenderer", c => c.renderer) +
                          Forwarded("BoxCollider", c => c.collider) + Forwarded("GUIText", c => c.guiText) +
                          Forwarded("GUITexture", c => c.guiElement) + Forwarded("GUITexture", c => c.guiTexture) +
                          Forwarded("EllipsoidParticleEmitter", c => c.particleEmitter));
        Application.Quit();
    }
}
