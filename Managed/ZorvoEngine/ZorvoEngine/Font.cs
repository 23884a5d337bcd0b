using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A font asset: the glyphs of a texture that text meshes and GUI texts draw with.
    public sealed class Font : Object
    {
        // The material text drawers use for this font.
        public extern Material material
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // The faces a dynamic font loads; only dynamic fonts take new names.
        public extern string[] fontNames
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool HasCharacter(char c);
    }
}
