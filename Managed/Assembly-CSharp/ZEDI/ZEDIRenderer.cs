using System;
using System.Runtime.InteropServices;

// The AR library's video background: where the camera picture is drawn and
// the texture that holds it.
public class ZEDIRenderer
{
    static ZEDIRenderer s_Instance;

    public static ZEDIRenderer Instance
    {
        get
        {
            if (s_Instance == null)
            {
                lock (typeof(ZEDIRenderer))
                {
                    if (s_Instance == null)
                        s_Instance = new ZEDIRenderer();
                }
            }
            return s_Instance;
        }
    }

    public bool PluginDrawsBackground
    {
        get { return ZEDIManager.Instance.PluginDrawsBackground; }
        set { ZEDIManager.Instance.PluginDrawsBackground = value; }
    }

    public VideoBGCfgData GetVideoBackgroundConfig()
    {
        IntPtr buffer = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(VideoBGCfgData)));
        ZEDINative.rendererGetVideoBackgroundCfg(buffer);
        VideoBGCfgData config = (VideoBGCfgData)Marshal.PtrToStructure(buffer, typeof(VideoBGCfgData));
        Marshal.FreeHGlobal(buffer);
        return config;
    }

    public void SetVideoBackgroundConfig(VideoBGCfgData config)
    {
        IntPtr buffer = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(VideoBGCfgData)));
        Marshal.StructureToPtr(config, buffer, false);
        ZEDINative.rendererSetVideoBackgroundCfg(buffer);
        Marshal.FreeHGlobal(buffer);
    }

    public VideoTextureInfo GetVideoTextureInfo()
    {
        IntPtr buffer = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(VideoTextureInfo)));
        ZEDINative.rendererGetVideoBackgroundTextureInfo(buffer);
        VideoTextureInfo info = (VideoTextureInfo)Marshal.PtrToStructure(buffer, typeof(VideoTextureInfo));
        Marshal.FreeHGlobal(buffer);
        return info;
    }

    public bool SetVideoTextureID(int textureID)
    {
        return ZEDINative.rendererSetVideoBackgroundTextureID(textureID) != 0;
    }

    public bool IsVideoBackgroundInfoAvailable()
    {
        return ZEDINative.rendererIsVideoBackgroundTextureInfoAvailable() != 0;
    }
}
