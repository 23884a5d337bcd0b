using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The making of an asset bundle from bytes.
    public sealed class AssetBundleCreateRequest : AsyncOperation
    {
        // Null until the bundle exists, and for bytes that hold no bundle.
        public extern AssetBundle assetBundle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
