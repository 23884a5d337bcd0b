using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using ZorvoEngine;

// The AR library's camera, and the camera images the scripts asked for.
public class CameraDevice
{
    public enum CameraDeviceMode
    {
        MODE_DEFAULT = -1
    }

    public enum FocusMode
    {
        FOCUS_MODE_NORMAL = 0
    }

    static CameraDevice s_Instance;

    readonly Dictionary<Image.PIXEL_FORMAT, Image> m_Images = new Dictionary<Image.PIXEL_FORMAT, Image>();

    public static CameraDevice Instance
    {
        get
        {
            if (s_Instance == null)
            {
                lock (typeof(CameraDevice))
                {
                    if (s_Instance == null)
                        s_Instance = new CameraDevice();
                }
            }
            return s_Instance;
        }
    }

    public bool Init()
    {
        return ZEDINative.cameraDeviceInitCamera() != 0;
    }

    public bool Deinit()
    {
        return ZEDINative.cameraDeviceDeinitCamera() != 0;
    }

    public bool Start()
    {
        return ZEDINative.cameraDeviceStartCamera() != 0;
    }

    public bool Stop()
    {
        return ZEDINative.cameraDeviceStopCamera() != 0;
    }

    public int GetNumVideoModes()
    {
        return ZEDINative.cameraDeviceGetNumVideoModes();
    }

    public VideoModeData GetVideoMode(CameraDeviceMode mode)
    {
        IntPtr buffer = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(VideoModeData)));
        ZEDINative.cameraDeviceGetVideoMode((int)mode, buffer);
        VideoModeData videoMode = (VideoModeData)Marshal.PtrToStructure(buffer, typeof(VideoModeData));
        Marshal.FreeHGlobal(buffer);
        return videoMode;
    }

    public bool SelectVideoMode(CameraDeviceMode mode)
    {
        return ZEDINative.cameraDeviceSelectVideoMode((int)mode) != 0;
    }

    public bool SetFlashTorchMode(bool on)
    {
        bool result = ZEDINative.cameraDeviceSetFlashTorchMode(on ? 1 : 0) != 0;
        Debug.Log("Toggling torch " + (on ? "on" : "off") + " " + (result ? "succeeded" : "failed"));
        return result;
    }

    public bool SetFocusMode(FocusMode mode)
    {
        bool result = ZEDINative.cameraDeviceSetFocusMode((int)mode) != 0;
        Debug.Log("Requested focus mode " + mode + (result ? " successfully." : ".  Not supported on this device."));
        return result;
    }

    public bool SetFrameFormat(Image.PIXEL_FORMAT format, bool enabled)
    {
        if (enabled == m_Images.ContainsKey(format))
            return true;
        if (ZEDINative.zediSetFrameFormat((int)format, enabled ? 1 : 0) == 0)
        {
            Debug.LogError("Failed to set frame format " + format + ".");
            return false;
        }
        if (!enabled)
            return m_Images.Remove(format);
        Image image = new Image();
        image.PixelFormat = format;
        m_Images[format] = image;
        return true;
    }

    public Image GetCameraImage(Image.PIXEL_FORMAT format)
    {
        Image image;
        if (m_Images.TryGetValue(format, out image) && image.IsValid())
            return image;
        return null;
    }

    public Dictionary<Image.PIXEL_FORMAT, Image> GetAllImages()
    {
        return m_Images;
    }
}
