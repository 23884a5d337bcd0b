using System;
using System.Collections;
using ZorvoEngine;

// Reads a file of the bundle's Data folder through WWW, the way a game reads
// what it ships beside its levels, and prints it.
public class WWWLocalFileReader : MonoBehaviour
{
    IEnumerator Start()
    {
        WWW www = new WWW("file://" + Application.dataPath + "/greeting.txt");
        yield return www;
        Console.WriteLine("local file done: " + www.isDone + ", error: " + (www.error ?? "none") + ", bytes: " +
                          www.bytes.Length + ", progress: " + www.progress);
        Console.WriteLine("local file text: " + www.text);
        Application.Quit();
    }
}
