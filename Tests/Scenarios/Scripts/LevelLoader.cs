using System;
using System.Collections;
using ZorvoEngine;

// Survives level loads and walks through them: LoadLevel by name, a
// coroutine waiting on LoadLevelAsync, then an additive load.
public class LevelLoader : MonoBehaviour
{
    void Start()
    {
        DontDestroyOnLoad(gameObject);
        StartCoroutine(Run());
    }

    static string Present(string name)
    {
        return name + (GameObject.Find(name) != null ? " present" : " absent");
    }

    IEnumerator Run()
    {
        Console.WriteLine("levels: " + Application.levelCount + ", loaded " + Application.loadedLevel);
        Application.LoadLevel("Second");
        yield return null;
        yield return null;
        Console.WriteLine("after LoadLevel: " + Application.loadedLevel + " " + Application.loadedLevelName + ", " +
                          Present("SecondMarker"));

        AsyncOperation loading = Application.LoadLevelAsync("Third");
        yield return loading;
        Console.WriteLine("LoadLevelAsync resumed: done " + loading.isDone + ", " + Application.loadedLevel + " " +
                          Application.loadedLevelName + ", " + Present("ThirdMarker") + ", " + Present("SecondMarker"));

        Application.LoadLevelAdditive(1);
        yield return null;
        yield return null;
        Console.WriteLine("after LoadLevelAdditive: " + Application.loadedLevel + " " + Application.loadedLevelName +
                          ", " + Present("ThirdMarker") + ", " + Present("SecondMarker"));
        Application.Quit();
    }
}
