using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // Start-up work the engine may run once the engine assembly is loaded.
    internal class ScriptingStartup
    {
        public static void InstallLogWriter()
        {
            ZorvoLogWriter.Init();
        }

        // An exception that no script caught on a thread of its own is logged;
        // the runtime then ends that thread alone.
        public static void InstallThreadExceptionLog()
        {
            AppDomain.CurrentDomain.UnhandledException += (sender, args) => LogThreadException_Internal(args.ExceptionObject);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void LogThreadException_Internal(object exception);
    }
}
