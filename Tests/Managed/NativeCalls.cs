using System;
using System.Runtime.CompilerServices;

namespace ZorvoTests
{
    // Internal calls that the test host registers; each raises through the engine's helpers.
    public static class NativeCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int Raise(int kind, string message);

        // "<exception type>|<message>", or "returned <value>" when nothing was raised.
        public static string CallRaise(int kind, string message)
        {
            try
            {
                return "returned " + Raise(kind, message);
            }
            catch (Exception e)
            {
                return e.GetType().FullName + "|" + e.Message;
            }
        }

        public static bool IsAlive(ZorvoEngine.Object target)
        {
            return target;
        }

        public static bool AreEqual(ZorvoEngine.Object a, ZorvoEngine.Object b)
        {
            return a == b;
        }
    }
}
