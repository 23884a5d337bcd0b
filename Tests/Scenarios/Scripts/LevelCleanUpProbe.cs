using System;
using System.Collections;
using ZorvoEngine;

// Survives a level load holding a created render texture and a playing
// camera texture, and prints what the load left of them.
public class LevelCleanUpProbe : MonoBehaviour
{
    IEnumerator Start()
    {
        DontDestroyOnLoad(gameObject);
        RenderTexture target = new RenderTexture(16, 16, 0);
        target.Create();
        WebCamTexture camera = new WebCamTexture();
        camera.Play();
        Console.WriteLine("before the load: render texture created " + target.IsCreated() + ", camera playing " +
                          camera.isPlaying);
        Application.LoadLevel(1);
        yield return null;
        yield return null;
        Console.WriteLine("after the load: render texture created " + target.IsCreated() + ", camera playing " +
                          camera.isPlaying);
        Application.Quit();
    }
}
