using System;
using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One surface of a render texture; the engine writes both fields by position.
    [StructLayout(LayoutKind.Sequential)]
    public struct RenderBuffer
    {
#pragma warning disable 0169, 0649
        private RenderTexture m_RenderTexture;
        private IntPtr m_BufferPtr;
#pragma warning restore 0169, 0649
    }
}
