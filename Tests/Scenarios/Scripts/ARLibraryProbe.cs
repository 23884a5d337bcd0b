using System;
using System.Runtime.InteropServices;
using ZorvoEngine;

// Reads the AR library's start-up state through the player's exported
// functions, as the AR bridge does, and prints what they answer.
public class ARLibraryProbe : MonoBehaviour
{
    [DllImport("__Internal")]
    static extern int getInitErrorCode();
    [DllImport("__Internal")]
    static extern int zediRequiresAlpha();
    [DllImport("__Internal")]
    static extern int zediSetHint(int hint, int value);
    [DllImport("__Internal")]
    static extern int setZorvoVersionNative(int major, int minor, int change);
    [DllImport("__Internal")]
    static extern int isRendererDirty();
    [DllImport("__Internal")]
    static extern int getSurfaceOrientation();

    void Start()
    {
        Console.WriteLine("init error code " + getInitErrorCode());
        Console.WriteLine("requires alpha " + zediRequiresAlpha());
        Console.WriteLine("renderer dirty " + isRendererDirty() + " then " + isRendererDirty());
        Console.WriteLine("surface orientation " + getSurfaceOrientation());
        Console.WriteLine("engine version hint answers " + setZorvoVersionNative(2, 0, 7));
        Console.WriteLine("unknown hint answers " + zediSetHint(7, 1));
    }
}
