using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One camera of the device, as WebCamTexture.devices lists it.
    [StructLayout(LayoutKind.Sequential)]
    public struct WebCamDevice
    {
        internal string m_Name;
        internal int m_Flags;

        public string name { get { return m_Name; } }

        public bool frontFacing { get { return (m_Flags & 1) == 1; } }
    }
}
