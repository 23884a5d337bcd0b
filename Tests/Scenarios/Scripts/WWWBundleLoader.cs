using System;
using System.Collections;
using ZorvoEngine;

// Downloads the asset bundle at ZORVO_SCENARIO_URL (through the bundle cache
// when ZORVO_SCENARIO_CACHE_VERSION is set) and prints its text asset.
public class WWWBundleLoader : MonoBehaviour
{
    IEnumerator Start()
    {
        string url = Environment.GetEnvironmentVariable("ZORVO_SCENARIO_URL");
        string version = Environment.GetEnvironmentVariable("ZORVO_SCENARIO_CACHE_VERSION");
        WWW www;
        if (version != null)
        {
            Caching.enabled = true;
            while (!Caching.ready)
                yield return null;
            Console.WriteLine("cached before: " + Caching.IsVersionCached(url, int.Parse(version)));
            www = WWW.LoadFromCacheOrDownload(url, int.Parse(version));
        }
        else
        {
            www = new WWW(url);
        }
        yield return www;
        Console.WriteLine("bundle download error: " + (www.error ?? "none"));
        if (version != null)
            Console.WriteLine("cached download gives bytes: " + (www.bytes != null));
        AssetBundle bundle = www.assetBundle;
        if (bundle == null)
        {
            Console.WriteLine("no bundle");
        }
        else
        {
            TextAsset greeting = (TextAsset)bundle.Load("assets/greeting.txt", typeof(TextAsset));
            Console.WriteLine("bundle text: " + (greeting != null ? greeting.text : "<missing>"));
            if (version != null)
                Console.WriteLine("cached after: " + Caching.IsVersionCached(url, int.Parse(version)));
            bundle.Unload(true);
        }
        www.Dispose();
        Application.Quit();
    }
}
