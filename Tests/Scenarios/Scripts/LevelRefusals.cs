using System;
using ZorvoEngine;

// Asks for levels that do not exist by index -1 and by a null name, and
// counts how often its own level starts.
public class LevelRefusals : MonoBehaviour
{
    static int starts;
    int frames;

    static string Outcome(AsyncOperation operation)
    {
        return operation == null ? "null" : "an operation";
    }

    void Start()
    {
        starts++;
        Console.WriteLine("level start " + starts);
        if (starts > 1)
            return;
        Console.WriteLine("LoadLevel(-1) gives " + Outcome(Application.LoadLevel(-1)));
        Console.WriteLine("LoadLevel(null) gives " + Outcome(Application.LoadLevel((string)null)));
        Console.WriteLine("LoadLevelAdditiveAsync(-1) gives " + Outcome(Application.LoadLevelAdditiveAsync(-1)));
    }

    void Update()
    {
        if (++frames == 10)
            Application.Quit();
    }
}
