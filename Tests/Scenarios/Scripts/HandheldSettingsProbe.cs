using System;
using ZorvoEngine;

// The older handheld classes: settings, input and the location service.
public class HandheldSettingsProbe : MonoBehaviour
{
    void Start()
    {
        Console.WriteLine("systemName " + iPhoneSettings.systemName + " systemVersion " + iPhoneSettings.systemVersion);
        Console.WriteLine("model " + iPhoneSettings.model + " reachability " + iPhoneSettings.internetReachability);
        Console.WriteLine("screenCanDarken " + iPhoneSettings.screenCanDarken);
        iPhoneSettings.screenCanDarken = false;
        Console.WriteLine("screenCanDarken now " + iPhoneSettings.screenCanDarken);
        Console.WriteLine("vertical " + iPhoneSettings.verticalOrientation);
        iPhoneSettings.verticalOrientation = false;
        Console.WriteLine("vertical now " + iPhoneSettings.verticalOrientation + " orientation " +
                          iPhoneSettings.screenOrientation);
        try
        {
            iPhoneInput.GetTouch(iPhoneInput.touchCount);
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("GetTouch past the end: " + e.Message);
        }
        try
        {
            iPhoneInput.GetAccelerationEvent(-1);
        }
        catch (ZorvoException e)
        {
            Console.WriteLine("GetAccelerationEvent(-1): " + e.Message);
        }
        Console.WriteLine("touchArray " + iPhoneInput.touchArray.Length + " multiTouch " + iPhoneInput.multiTouchEnabled);
        LocationInfo last = iPhoneInput.lastLocation;
        Console.WriteLine("lastLocation latitude " + last.latitude);
        iPhoneSettings.StartLocationServiceUpdates();
        Console.WriteLine("location status " + iPhoneSettings.locationServiceStatus);
        iPhoneSettings.StopLocationServiceUpdates();
        Console.WriteLine("location status after stop " + iPhoneSettings.locationServiceStatus);
        bool deep = Handheld.use32BitDisplayBuffer;
        Handheld.use32BitDisplayBuffer = !deep;
        Console.WriteLine("use32BitDisplayBuffer " + deep + " then " + Handheld.use32BitDisplayBuffer);
        iPhone.SetNoBackupFlag(Application.persistentDataPath);
        iPhone.ResetNoBackupFlag(Application.persistentDataPath);
        Application.Quit();
    }
}
