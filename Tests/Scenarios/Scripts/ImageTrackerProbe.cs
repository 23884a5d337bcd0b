using System;
using System.Runtime.InteropServices;
using ZorvoEngine;

// Drives the AR library's image tracker and a data set through the player's
// exported functions, as the AR bridge would, and prints what each answers.
// The data set "set.xml" (with "set.dat" beside it) is in the working folder.
public class ImageTrackerProbe : MonoBehaviour
{
    const int ImageTrackerType = 0;
    const int ImageTargetType = 1;
    const int PlainPathStorage = 2;

    [DllImport("__Internal")]
    static extern int cameraDeviceInitCamera();
    [DllImport("__Internal")]
    static extern int cameraDeviceStartCamera();
    [DllImport("__Internal")]
    static extern int cameraDeviceStopCamera();
    [DllImport("__Internal")]
    static extern int cameraDeviceDeinitCamera();
    [DllImport("__Internal")]
    static extern int trackerManagerInitTracker(int type);
    [DllImport("__Internal")]
    static extern int trackerManagerDeinitTracker(int type);
    [DllImport("__Internal")]
    static extern IntPtr imageTrackerCreateDataSet();
    [DllImport("__Internal")]
    static extern int imageTrackerDestroyDataSet(IntPtr dataSet);
    [DllImport("__Internal")]
    static extern int imageTrackerActivateDataSet(IntPtr dataSet);
    [DllImport("__Internal")]
    static extern int imageTrackerDeactivateDataSet(IntPtr dataSet);
    [DllImport("__Internal")]
    static extern int imageTrackerStart();
    [DllImport("__Internal")]
    static extern void imageTrackerStop();
    [DllImport("__Internal")]
    static extern int dataSetExists(string path, int storageType);
    [DllImport("__Internal")]
    static extern int dataSetLoad(string path, int storageType, IntPtr dataSet);
    [DllImport("__Internal")]
    static extern int dataSetGetNumTrackables(IntPtr dataSet);
    [DllImport("__Internal")]
    static extern int dataSetGetNumTrackableType(int type, IntPtr dataSet);
    [DllImport("__Internal")]
    static extern int trackableGetId(string name, IntPtr dataSet);

    void Start()
    {
        Console.WriteLine("image tracker start before init " + imageTrackerStart());
        Console.WriteLine("image tracker init " + trackerManagerInitTracker(ImageTrackerType));
        Console.WriteLine("camera init " + cameraDeviceInitCamera() + " start " + cameraDeviceStartCamera());

        IntPtr dataSet = imageTrackerCreateDataSet();
        Console.WriteLine("data set made " + (dataSet != IntPtr.Zero));
        Console.WriteLine("exists " + dataSetExists("set.xml", PlainPathStorage) + " missing " +
                          dataSetExists("none.xml", PlainPathStorage));
        Console.WriteLine("activate unloaded " + imageTrackerActivateDataSet(dataSet) + " deactivate " +
                          imageTrackerDeactivateDataSet(dataSet));
        Console.WriteLine("load missing " + dataSetLoad("none.xml", PlainPathStorage, dataSet));
        Console.WriteLine("load " + dataSetLoad("set.xml", PlainPathStorage, dataSet));
        Console.WriteLine("trackables " + dataSetGetNumTrackables(dataSet) + " image targets " +
                          dataSetGetNumTrackableType(ImageTargetType, dataSet));
        Console.WriteLine("cover has an id " + (trackableGetId("cover", dataSet) >= 0) + " unknown id " +
                          trackableGetId("none", dataSet));
        Console.WriteLine("activate " + imageTrackerActivateDataSet(dataSet) + " again " +
                          imageTrackerActivateDataSet(dataSet));
        Console.WriteLine("image tracker start " + imageTrackerStart());
        imageTrackerStop();
        Console.WriteLine("destroy active " + imageTrackerDestroyDataSet(dataSet));
        Console.WriteLine("deactivate " + imageTrackerDeactivateDataSet(dataSet) + " destroy " +
                          imageTrackerDestroyDataSet(dataSet) + " destroy again " + imageTrackerDestroyDataSet(dataSet));
        Console.WriteLine("trackables of the destroyed data set " + dataSetGetNumTrackables(dataSet));
        Console.WriteLine("camera stop " + cameraDeviceStopCamera() + " deinit " + cameraDeviceDeinitCamera());
        Console.WriteLine("image tracker deinit " + trackerManagerDeinitTracker(ImageTrackerType));
    }
}
