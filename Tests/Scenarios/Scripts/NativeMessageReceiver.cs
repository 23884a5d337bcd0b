using System;
using System.Runtime.InteropServices;
using ZorvoEngine;

// Queues messages through the player's native entry, as a plug-in would, and
// prints what arrives on the next frame.
public class NativeMessageReceiver : MonoBehaviour
{
    [DllImport("__Internal")]
    static extern void ZorvoQueueScriptMessage(string objectName, string methodName, string message);

    int m_Frames;

    void Start()
    {
        ZorvoQueueScriptMessage("NativeMessageReceiver", "OnNativeMessage", "hello from native code");
        ZorvoQueueScriptMessage("NativeMessageReceiver", "OnNothing", null);
        ZorvoQueueScriptMessage("NativeMessageReceiver", "NoSuchMethod", "lost");
        ZorvoQueueScriptMessage("NobodyHere", "OnNativeMessage", "lost");
        Console.WriteLine("queued on frame " + m_Frames);
    }

    void Update()
    {
        ++m_Frames;
    }

    void OnNativeMessage(string message)
    {
        Console.WriteLine("received \"" + message + "\" on frame " + m_Frames);
    }

    void OnNothing()
    {
        Console.WriteLine("received no argument on frame " + m_Frames);
    }
}
