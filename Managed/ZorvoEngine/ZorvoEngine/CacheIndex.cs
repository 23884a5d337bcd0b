using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One folder of the asset-bundle cache; the engine fills arrays of it in this field order.
    [StructLayout(LayoutKind.Sequential)]
    public struct CacheIndex
    {
        public string name;
        public int bytesUsed;
        public int expires;
    }
}
