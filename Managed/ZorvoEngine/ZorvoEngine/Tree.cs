using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Sways a tree placed as an ordinary object in the wind.
    public sealed class Tree : Component
    {
        public Tree()
        {
        }

        // Holds nothing: reads null whatever was written.
        public extern ScriptableObject data
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
