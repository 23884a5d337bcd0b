using System;
using System.Runtime.InteropServices;
using ZorvoEngine;

// One camera frame in one pixel format, copied out of the buffer the AR
// library writes into.
public class Image
{
    public enum PIXEL_FORMAT
    {
        UNKNOWN_FORMAT = 0,
        RGB565 = 1,
        RGB888 = 2,
        GRAYSCALE = 4,
        YUV = 8
    }

    bool m_Copied;

    public int Width { get; set; }
    public int Height { get; set; }
    public int Stride { get; set; }
    public int BufferWidth { get; set; }
    public int BufferHeight { get; set; }
    public PIXEL_FORMAT PixelFormat { get; set; }
    public byte[] Pixels { get; set; }
    public IntPtr UnmanagedData { get; set; }

    ~Image()
    {
        if (UnmanagedData == IntPtr.Zero)
            return;
        Marshal.FreeHGlobal(UnmanagedData);
        UnmanagedData = IntPtr.Zero;
    }

    public bool IsValid()
    {
        return Width > 0 && Height > 0 && Stride > 0 && BufferWidth > 0 && BufferHeight > 0 && Pixels != null &&
               m_Copied;
    }

    // The whole buffer: both buffers have the library's size for the format,
    // which for RGB565 and RGB888 is more than one byte a pixel.
    public void CopyPixelsFromUnmanagedBuffer()
    {
        if (Pixels == null || UnmanagedData == IntPtr.Zero)
        {
            Debug.LogError("Image has no buffer to copy pixels from.");
            return;
        }
        Marshal.Copy(UnmanagedData, Pixels, 0, Pixels.Length);
        m_Copied = true;
    }
}
