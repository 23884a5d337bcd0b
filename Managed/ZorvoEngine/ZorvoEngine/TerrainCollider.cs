using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Makes a terrain solid: a height field of its terrain data's heights.
    public sealed class TerrainCollider : Collider
    {
        public extern TerrainData terrainData
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
