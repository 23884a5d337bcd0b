using System;
using ZorvoEngine;

// Looks layers up by name and number and prints the layer mask stored in
// its own field.
public class LayerNames : MonoBehaviour
{
    public LayerMask mask;

    void Start()
    {
        Console.WriteLine("NameToLayer Water " + LayerMask.NameToLayer("Water") + ", nope " +
                          LayerMask.NameToLayer("nope") + ", null " + LayerMask.NameToLayer(null));
        Console.WriteLine("LayerToName 4 '" + LayerMask.LayerToName(4) + "', 3 '" + LayerMask.LayerToName(3) +
                          "', 32 '" + LayerMask.LayerToName(32) + "', -1 '" + LayerMask.LayerToName(-1) + "'");
        LayerMask water = 1 << LayerMask.NameToLayer("Water");
        Console.WriteLine("stored mask " + mask.value + ", as int " + (int)mask + ", water mask " + water.value);
        Application.Quit();
    }
}
