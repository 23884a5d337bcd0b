using System;
using System.Collections;
using ZorvoEngine;

// Opens the asset bundle stored next to the data, takes a prefab out of it
// at once and through a load a coroutine waits on, and unloads it; a second
// open while it is loaded is refused.
public class BundleReader : MonoBehaviour
{
    IEnumerator Start()
    {
        string path = Application.dataPath + "/things.bundle";
        AssetBundle bundle = AssetBundle.CreateFromFile(path);
        Console.WriteLine("bundle opened: " + (bundle != null));
        if (bundle == null)
        {
            Application.Quit();
            yield break;
        }
        Console.WriteLine("second open refused: " + (AssetBundle.CreateFromFile(path) == null));
        Console.WriteLine("contains cube: " + bundle.Contains("assets/cube.prefab") + ", main asset " +
                          bundle.mainAsset.name);
        GameObject cube = (GameObject)bundle.Load("assets/cube.prefab", typeof(GameObject));
        GameObject copy = (GameObject)Instantiate(cube);
        Console.WriteLine("loaded " + cube.name + ", instantiated " + copy.name);

        AssetBundleRequest request = bundle.LoadAsync("assets/cube.prefab", typeof(GameObject));
        yield return request;
        Console.WriteLine("LoadAsync resumed: done " + request.isDone + ", asset " + request.asset.name);

        bundle.Unload(false);
        Console.WriteLine("copy kept after unload: " + (copy != null));
        AssetBundle again = AssetBundle.CreateFromFile(path);
        Console.WriteLine("reopened after unload: " + (again != null));
        Application.Quit();
    }
}
