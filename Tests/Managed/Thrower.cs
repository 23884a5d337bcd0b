using System;
using System.Runtime.CompilerServices;

namespace ZorvoTests
{
    public static class Thrower
    {
        // Kept out of its callers so its frame shows in the traces.
        [MethodImpl(MethodImplOptions.NoInlining)]
        public static void Throw()
        {
            throw new InvalidOperationException("thrown on purpose");
        }

        public static void ThrowWrapped()
        {
            try
            {
                Throw();
            }
            catch (Exception inner)
            {
                throw new ArgumentException("wrapped", inner);
            }
        }
    }
}
