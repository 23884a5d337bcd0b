using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The device's names, identifier and generation.
    public sealed class iPhoneSettings
    {
        public static extern string name
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static extern string model
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static extern string uniqueIdentifier
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public static extern iPhoneGeneration generation
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }
    }
}
