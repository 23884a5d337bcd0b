using System;
using ZorvoEngine;

// Starts a corrupted-bundle run: reads the hero from the asset bundle next to
// the data, then loads level 1, whose Arrival script reports that it ran.
public class BundleStarter : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("BundleStarter started");
        AssetBundle bundle = AssetBundle.CreateFromFile(Application.dataPath + "/hero.bundle");
        if (bundle != null)
        {
            ZorvoEngine.Object hero = bundle.mainAsset;
            Console.WriteLine("Bundle hero " + (hero != null ? hero.name : "missing"));
            bundle.Unload(false);
        }
        Application.LoadLevel(1);
    }
}
