using System;
using ZorvoEngine;

// A null reference met by managed code stays an exception the script
// catches; then the script has the engine abort, which ends the player with
// the engine's own crash report.
public class NativeCrashEnding : MonoBehaviour
{
    static string Missing()
    {
        return null;
    }

    void Start()
    {
        try
        {
            Console.WriteLine("NativeCrashEnding length " + Missing().Length);
        }
        catch (NullReferenceException)
        {
            Console.WriteLine("NativeCrashEnding caught the null reference");
        }
        Console.WriteLine("NativeCrashEnding aborting");
        Application.CommitSuicide(2);
        Console.WriteLine("NativeCrashEnding still running");
    }
}
