using System.Collections;
using ZorvoEngine;

namespace ZorvoTests
{
    // Coroutines waiting on downloads, tracing when they resume.
    public class DownloadRecorder : MonoBehaviour
    {
        void Update() { Trace.Add("Update"); }

        IEnumerator WaitForDownload(string url)
        {
            WWW www = new WWW(url);
            Trace.Add("d0");
            yield return www;
            Trace.Add("d1 " + www.isDone + " " + www.text);
        }

        IEnumerator WaitForDisposedDownload(string url)
        {
            WWW www = new WWW(url);
            www.Dispose();
            Trace.Add("x0");
            yield return www;
            Trace.Add("x1");
        }
    }
}
