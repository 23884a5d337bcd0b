using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Assets the build placed in the resource container, found by path
    // (letter case does not matter), the built-in resources, and unloading.
    public sealed class Resources
    {
        public static Object Load(string path) { return Load(path, typeof(Object)); }

        // The first asset under the path of the type, or a game object's component of it; null when none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object Load(string path, Type type);

        public static Object[] LoadAll(string path) { return LoadAll(path, typeof(Object)); }

        // Every asset of the type named path or lying in the folder path; the empty path is every asset.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] LoadAll(string path, Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object GetBuiltinResource(Type type, string path);

        // There are no asset paths outside the editor: always null.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object LoadAssetAtPath(string assetPath, Type type);

        // Every loaded object of the type, assets included.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeAll(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UnloadAsset(Object assetToUnload);

        // Destroys the assets nothing refers to any more, on the preload thread's turn.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation UnloadUnusedAssets();
    }
}
