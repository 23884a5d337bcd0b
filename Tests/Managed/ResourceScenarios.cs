using System;
using System.Text;
using ZorvoEngine;

namespace ZorvoTests
{
    // Resources and asset bundles as scripts see them; objects are described
    // by their text ("name (type)"), "null" for none.
    public static class ResourceScenarios
    {
        static Type TypeNamed(string kind)
        {
            switch (kind)
            {
                case "GameObject": return typeof(GameObject);
                case "Transform": return typeof(Transform);
                case "Component": return typeof(Component);
                case "AssetBundle": return typeof(AssetBundle);
                case "MonoBehaviour": return typeof(MonoBehaviour);
                case "InvokeRecorder": return typeof(InvokeRecorder);
                case "MessageReceiver": return typeof(MessageReceiver);
                case "null": return null;
                default: return typeof(ZorvoEngine.Object);
            }
        }

        static string Describe(ZorvoEngine.Object found)
        {
            return found == null ? "null" : found.ToString();
        }

        static string Describe(ZorvoEngine.Object[] found)
        {
            if (found == null)
                return "null";
            StringBuilder text = new StringBuilder();
            text.Append(found.Length).Append(':');
            foreach (ZorvoEngine.Object item in found)
                text.Append(" [").Append(Describe(item)).Append(']');
            return text.ToString();
        }

        static string DescribeOutcome(Func<string> read)
        {
            string result = null;
            string outcome = ScriptOutcome.Of(() => { result = read(); });
            return outcome == "ok" ? result : outcome;
        }

        public static string Load(string path, string kind)
        {
            if (kind == "default")
                return Describe(Resources.Load(path));
            return DescribeOutcome(() => Describe(Resources.Load(path, TypeNamed(kind))));
        }

        public static string LoadAll(string path, string kind)
        {
            if (kind == "default")
                return Describe(Resources.LoadAll(path));
            return DescribeOutcome(() => Describe(Resources.LoadAll(path, TypeNamed(kind))));
        }

        public static string LoadAssetAtPath(string path)
        {
            return Describe(Resources.LoadAssetAtPath(path, typeof(ZorvoEngine.Object)));
        }

        public static ZorvoEngine.Object[] FindAll(string kind)
        {
            return Resources.FindObjectsOfTypeAll(TypeNamed(kind));
        }

        public static void Unload(ZorvoEngine.Object asset)
        {
            Resources.UnloadAsset(asset);
        }

        public static AssetBundle OpenBundle(string path)
        {
            return AssetBundle.CreateFromFile(path);
        }

        public static string BundleContains(AssetBundle bundle, string name)
        {
            return DescribeOutcome(() => bundle.Contains(name) ? "yes" : "no");
        }

        public static string BundleLoad(AssetBundle bundle, string name, string kind)
        {
            if (kind == "default")
                return DescribeOutcome(() => Describe(bundle.Load(name)));
            return DescribeOutcome(() => Describe(bundle.Load(name, TypeNamed(kind))));
        }

        public static string BundleLoadAll(AssetBundle bundle, string kind)
        {
            if (kind == "default")
                return DescribeOutcome(() => Describe(bundle.LoadAll()));
            return DescribeOutcome(() => Describe(bundle.LoadAll(TypeNamed(kind))));
        }

        public static string BundleMainAsset(AssetBundle bundle)
        {
            return DescribeOutcome(() => Describe(bundle.mainAsset));
        }

        public static string BundleUnload(AssetBundle bundle, bool unloadAllLoadedObjects)
        {
            return ScriptOutcome.Of(() => bundle.Unload(unloadAllLoadedObjects));
        }

        public static AssetBundleCreateRequest FromMemory(byte[] bytes)
        {
            return AssetBundle.CreateFromMemory(bytes);
        }

        public static string CreateRequestState(AssetBundleCreateRequest request)
        {
            return "done=" + (request.isDone ? 1 : 0) + " progress=" + request.progress + " bundle=" +
                   Describe(request.assetBundle);
        }

        public static AssetBundle CreatedBundle(AssetBundleCreateRequest request)
        {
            return request.assetBundle;
        }

        public static AssetBundleRequest LoadAsync(AssetBundle bundle, string name, string kind)
        {
            return bundle.LoadAsync(name, TypeNamed(kind));
        }

        public static string AssetRequestState(AssetBundleRequest request)
        {
            return "done=" + (request.isDone ? 1 : 0) + " asset=" + DescribeOutcome(() => Describe(request.asset));
        }

        public static AsyncOperation UnloadUnusedAssets()
        {
            return Resources.UnloadUnusedAssets();
        }

        public static string OperationState(AsyncOperation operation)
        {
            return "done=" + (operation.isDone ? 1 : 0);
        }

        public static string BuiltinResource(string kind, string name)
        {
            return Describe(Resources.GetBuiltinResource(TypeNamed(kind), name));
        }
    }
}
