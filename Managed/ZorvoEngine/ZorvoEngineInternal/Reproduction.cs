using System.Runtime.CompilerServices;

namespace ZorvoEngineInternal
{
    // Reproduction screenshots exist only in internal development builds.
    public sealed class Reproduction
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CaptureScreenshot();
    }
}
