using System;
using ZorvoEngine;

// Prints, at Start, what its reference fields were given by the bundle: a
// script of its own class, a game object, a transform, a component and an
// array of scripts, whichever of them the level stores before or after it.
public class PeerReferenceReader : MonoBehaviour
{
    public PeerReferenceReader peer;
    public GameObject peerObject;
    public Transform peerTransform;
    public Light lamp;
    public PeerReferenceReader[] peers;

    static string NameOf(ZorvoEngine.Object target)
    {
        return target == null ? "null" : target.name;
    }

    void Start()
    {
        string list = "";
        foreach (PeerReferenceReader each in peers)
            list += " " + NameOf(each);
        Console.WriteLine(name + " peer " + NameOf(peer) + ", object " + NameOf(peerObject) + ", transform " +
                          NameOf(peerTransform) + ", lamp " + NameOf(lamp) + ", peers" + list);
    }
}
