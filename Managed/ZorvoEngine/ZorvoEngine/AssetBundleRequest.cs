using System;

namespace ZorvoEngine
{
    // The load of one asset of a bundle on the preload thread.
    public sealed class AssetBundleRequest : AsyncOperation
    {
        // Set by the engine when it makes the request.
#pragma warning disable 0649
        internal AssetBundle bundle;
        internal string path;
        internal Type type;
#pragma warning restore 0649

        public Object asset
        {
            get { return bundle.Load(path, type); }
        }
    }
}
