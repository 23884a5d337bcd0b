using System;
using ZorvoEngine;

// Prints what the device says of itself.
public class DeviceInfoProbe : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("operatingSystem " + SystemInfo.operatingSystem);
        Console.WriteLine("processorCount " + SystemInfo.processorCount);
        Console.WriteLine("systemMemorySize " + SystemInfo.systemMemorySize);
        Console.WriteLine("deviceName " + SystemInfo.deviceName);
        Console.WriteLine("deviceUniqueIdentifier " + SystemInfo.deviceUniqueIdentifier);
        Console.WriteLine("iPhone.generation " + iPhone.generation);
        Console.WriteLine("iPhoneSettings.generation " + iPhoneSettings.generation);
        Console.WriteLine("iPhoneSettings.name " + iPhoneSettings.name);
        Console.WriteLine("iPhoneSettings.uniqueIdentifier " + iPhoneSettings.uniqueIdentifier);
        Application.Quit();
    }
}
