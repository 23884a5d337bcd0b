using ZorvoEngine;

namespace ZorvoTests
{
    public static class SystemInfoScenarios
    {
        public static string Device()
        {
            return SystemInfo.operatingSystem + "|" + SystemInfo.processorType + "|" + SystemInfo.processorCount + "|" +
                   SystemInfo.deviceModel + "|" + SystemInfo.deviceName + "|" + SystemInfo.deviceType + "|" +
                   SystemInfo.deviceUniqueIdentifier;
        }

        public static int SystemMemorySize() { return SystemInfo.systemMemorySize; }

        public static string Graphics()
        {
            return SystemInfo.graphicsDeviceName + "|" + SystemInfo.graphicsDeviceVendor + "|" +
                   SystemInfo.graphicsDeviceVersion + "|" + SystemInfo.graphicsDeviceID + "|" +
                   SystemInfo.graphicsDeviceVendorID + "|" + SystemInfo.graphicsShaderLevel + "|" +
                   SystemInfo.graphicsMemorySize + "|" + SystemInfo.graphicsPixelFillrate;
        }

        static string Flag(bool value) { return value ? "1" : "0"; }

        // shadows, render textures, image effects, vertex programs, targets, then formats 0 to 10 and -1.
        public static string Capabilities()
        {
            string text = Flag(SystemInfo.supportsShadows) + Flag(SystemInfo.supportsRenderTextures) +
                          Flag(SystemInfo.supportsImageEffects) + Flag(SystemInfo.supportsVertexPrograms) + " " +
                          SystemInfo.supportedRenderTargetCount + " ";
            for (int format = 0; format <= 10; ++format)
                text += Flag(SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)format));
            return text + " " + Flag(SystemInfo.SupportsRenderTextureFormat((RenderTextureFormat)(-1)));
        }

        public static string Sensors()
        {
            return Flag(SystemInfo.supportsAccelerometer) + Flag(SystemInfo.supportsGyroscope) +
                   Flag(SystemInfo.supportsLocationService) + Flag(SystemInfo.supportsVibration);
        }
    }
}
