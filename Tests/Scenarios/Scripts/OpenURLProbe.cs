using System;
using ZorvoEngine;

// Opens a link of a refused scheme and a web link.
public class OpenURLProbe : MonoBehaviour
{
    void Start()
    {
        Application.OpenURL("file:///etc/passwd");
        Application.OpenURL("https://example.org/page");
        Console.WriteLine("links handed over");
        Application.Quit();
    }
}
