using System;
using System.Runtime.InteropServices;
using System.Text.RegularExpressions;
using ZorvoEngine;

// Library-wide calls of the AR library.
public static class ZEDI
{
    public const int HINT_MAX_SIMULTANEOUS_IMAGE_TARGETS = 0;
    public const int HINT_IMAGE_TARGET_MULTI_FRAME_ENABLED = 1;

    public static int GetInitErrorCode()
    {
        return ZEDINative.getInitErrorCode();
    }

    // Reading the flag lowers it.
    public static bool IsRendererDirty()
    {
        return ZEDINative.isRendererDirty() == 1;
    }

    public static bool SetHint(int hint, int value)
    {
        return ZEDINative.zediSetHint(hint, value) == 1;
    }

    public static bool RequiresAlpha()
    {
        return ZEDINative.zediRequiresAlpha() == 1;
    }

    public static Matrix4x4 GetProjectionGL(float nearPlane, float farPlane, int surfaceOrientation)
    {
        IntPtr buffer = Marshal.AllocHGlobal(16 * sizeof(float));
        ZEDINative.getProjectionGL(nearPlane, farPlane, buffer, surfaceOrientation);
        float[] elements = new float[16];
        Marshal.Copy(buffer, elements, 0, 16);
        Matrix4x4 projection = Matrix4x4.identity;
        for (int i = 0; i < 16; i++)
            projection[i] = elements[i];
        Marshal.FreeHGlobal(buffer);
        return projection;
    }

    // The version's numbers are its runs of digits, so a text such as
    // "2.0.7f1" still gives 2.0.7 where a split on dots alone would not parse.
    public static void SetZorvoVersion()
    {
        string[] parts = Regex.Split(Application.zorvoVersion, "[^0-9]+");
        int major = 0, minor = 0, patch = 0;
        if (parts.Length >= 3 && !(Int32.TryParse(parts[0], out major) && Int32.TryParse(parts[1], out minor) &&
                                   Int32.TryParse(parts[2], out patch)))
            major = minor = patch = 0;
        ZEDINative.setZorvoVersionNative(major, minor, patch);
    }
}
