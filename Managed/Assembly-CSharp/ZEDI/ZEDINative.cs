using System;
using System.Runtime.InteropServices;
using System.Text;

// The AR plug-in's exported functions, which the player executable exports
// under these names.
internal static class ZEDINative
{
    [DllImport("__Internal")]
    public static extern int getInitErrorCode();
    [DllImport("__Internal")]
    public static extern int isRendererDirty();
    [DllImport("__Internal")]
    public static extern int zediSetHint(int hint, int value);
    [DllImport("__Internal")]
    public static extern int zediRequiresAlpha();
    [DllImport("__Internal")]
    public static extern int getProjectionGL(float nearPlane, float farPlane, IntPtr projection,
                                             int surfaceOrientation);
    [DllImport("__Internal")]
    public static extern int setZorvoVersionNative(int major, int minor, int patch);
    [DllImport("__Internal")]
    public static extern int getSurfaceOrientation();
    [DllImport("__Internal")]
    public static extern int updateZEDI(IntPtr trackables, int trackableCount, IntPtr buttons, int buttonCount,
                                        IntPtr imageHeaders, int imageHeaderCount, int surfaceOrientation,
                                        int bindOnly);
    [DllImport("__Internal")]
    public static extern int zediGetBufferSize(int width, int height, int format);
    [DllImport("__Internal")]
    public static extern int zediGetBitsPerPixel(int format);

    [DllImport("__Internal")]
    public static extern void rendererGetVideoBackgroundCfg(IntPtr config);
    [DllImport("__Internal")]
    public static extern void rendererSetVideoBackgroundCfg(IntPtr config);
    [DllImport("__Internal")]
    public static extern int rendererGetVideoBackgroundTextureInfo(IntPtr info);
    [DllImport("__Internal")]
    public static extern int rendererSetVideoBackgroundTextureID(int textureId);
    [DllImport("__Internal")]
    public static extern int rendererIsVideoBackgroundTextureInfoAvailable();

    [DllImport("__Internal")]
    public static extern int cameraDeviceInitCamera();
    [DllImport("__Internal")]
    public static extern int cameraDeviceDeinitCamera();
    [DllImport("__Internal")]
    public static extern int cameraDeviceStartCamera();
    [DllImport("__Internal")]
    public static extern int cameraDeviceStopCamera();
    [DllImport("__Internal")]
    public static extern int cameraDeviceGetNumVideoModes();
    [DllImport("__Internal")]
    public static extern void cameraDeviceGetVideoMode(int mode, IntPtr videoMode);
    [DllImport("__Internal")]
    public static extern int cameraDeviceSelectVideoMode(int mode);
    [DllImport("__Internal")]
    public static extern int cameraDeviceSetFlashTorchMode(int on);
    [DllImport("__Internal")]
    public static extern int cameraDeviceSetFocusMode(int mode);
    [DllImport("__Internal")]
    public static extern int zediSetFrameFormat(int format, int enabled);

    [DllImport("__Internal")]
    public static extern int trackerManagerInitTracker(int type);
    [DllImport("__Internal")]
    public static extern int trackerManagerDeinitTracker(int type);

    [DllImport("__Internal")]
    public static extern int markerTrackerStart();
    [DllImport("__Internal")]
    public static extern void markerTrackerStop();
    [DllImport("__Internal")]
    public static extern int markerTrackerCreateMarker(int markerId, string name, float size);
    [DllImport("__Internal")]
    public static extern int markerTrackerDestroyMarker(int trackableId);
    [DllImport("__Internal")]
    public static extern int markerTrackerGetNumMarkers();
    [DllImport("__Internal")]
    public static extern int markerGetId(string name);
    [DllImport("__Internal")]
    public static extern int markerSetSize(int index, IntPtr size);

    [DllImport("__Internal")]
    public static extern int imageTrackerStart();
    [DllImport("__Internal")]
    public static extern void imageTrackerStop();
    [DllImport("__Internal")]
    public static extern IntPtr imageTrackerCreateDataSet();
    [DllImport("__Internal")]
    public static extern int imageTrackerDestroyDataSet(IntPtr dataSet);
    [DllImport("__Internal")]
    public static extern int imageTrackerActivateDataSet(IntPtr dataSet);
    [DllImport("__Internal")]
    public static extern int imageTrackerDeactivateDataSet(IntPtr dataSet);

    [DllImport("__Internal")]
    public static extern int dataSetExists(string path, int storageType);
    [DllImport("__Internal")]
    public static extern int dataSetLoad(string path, int storageType, IntPtr dataSet);
    [DllImport("__Internal")]
    public static extern int dataSetGetNumTrackables(IntPtr dataSet);
    [DllImport("__Internal")]
    public static extern int dataSetGetNumTrackableType(int type, IntPtr dataSet);
    [DllImport("__Internal")]
    public static extern int dataSetGetTrackablesOfType(int type, IntPtr records, int capacity, IntPtr dataSet);
    [DllImport("__Internal")]
    public static extern int dataSetGetTrackableName(IntPtr dataSet, int trackableId, StringBuilder name,
                                                     int capacity);
    [DllImport("__Internal")]
    public static extern int dataSetGetNumVirtualButtons(IntPtr dataSet);
    [DllImport("__Internal")]
    public static extern int trackableGetId(string name, IntPtr dataSet);

    [DllImport("__Internal")]
    public static extern int imageTargetSetSize(IntPtr dataSet, string targetName, IntPtr size);
    [DllImport("__Internal")]
    public static extern int imageTargetCreateVirtualButton(IntPtr dataSet, string targetName, string buttonName,
                                                            IntPtr area);
    [DllImport("__Internal")]
    public static extern int imageTargetDestroyVirtualButton(IntPtr dataSet, string targetName, string buttonName);
    [DllImport("__Internal")]
    public static extern int imageTargetGetNumVirtualButtons(IntPtr dataSet, string targetName);
    [DllImport("__Internal")]
    public static extern int imageTargetGetVirtualButtons(IntPtr buttons, IntPtr areas, int capacity, IntPtr dataSet,
                                                          string targetName);
    [DllImport("__Internal")]
    public static extern int imageTargetGetVirtualButtonName(IntPtr dataSet, string targetName, int index,
                                                             StringBuilder name, int capacity);

    [DllImport("__Internal")]
    public static extern int virtualButtonGetId(IntPtr dataSet, string targetName, string buttonName);
    [DllImport("__Internal")]
    public static extern int virtualButtonSetEnabled(IntPtr dataSet, string targetName, string buttonName,
                                                     int enabled);
    [DllImport("__Internal")]
    public static extern int virtualButtonIsEnabled(IntPtr dataSet, string targetName, string buttonName);
    [DllImport("__Internal")]
    public static extern int virtualButtonSetSensitivity(IntPtr dataSet, string targetName, string buttonName,
                                                         int sensitivity);
    [DllImport("__Internal")]
    public static extern int virtualButtonSetAreaRectangle(IntPtr dataSet, string targetName, string buttonName,
                                                           IntPtr area);
}
