using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The scripts' entry to the engine log. Drawing and breaking do nothing in a player.
    public sealed class Debug
    {
        private const int LogLevel = 0;
        private const int WarningLevel = 1;
        private const int ErrorLevel = 2;

        public static void Log(object message)
        {
            Log(message, null);
        }

        public static void Log(object message, Object context)
        {
            Internal_Log(LogLevel, message != null ? message.ToString() : "Null", context);
        }

        // A null message raises NullReferenceException, as for LogError.
        public static void LogWarning(object message)
        {
            LogWarning(message, null);
        }

        public static void LogWarning(object message, Object context)
        {
            Internal_Log(WarningLevel, message.ToString(), context);
        }

        public static void LogError(object message)
        {
            LogError(message, null);
        }

        public static void LogError(object message, Object context)
        {
            Internal_Log(ErrorLevel, message.ToString(), context);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Log(int level, string message, Object context);

        public static void DrawLine(Vector3 start, Vector3 end)
        {
            DrawLine(start, end, Color.white, 0.0f, true);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color)
        {
            DrawLine(start, end, color, 0.0f, true);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration)
        {
            DrawLine(start, end, color, duration, true);
        }

        public static void DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest)
        {
            INTERNAL_CALL_DrawLine(ref start, ref end, ref color, duration, depthTest);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_DrawLine(ref Vector3 start, ref Vector3 end, ref Color color,
                                                          float duration, bool depthTest);

        public static void DrawRay(Vector3 start, Vector3 direction)
        {
            DrawLine(start, start + direction, Color.white, 0.0f, true);
        }

        public static void DrawRay(Vector3 start, Vector3 direction, Color color)
        {
            DrawLine(start, start + direction, color, 0.0f, true);
        }

        public static void DrawRay(Vector3 start, Vector3 direction, Color color, float duration)
        {
            DrawLine(start, start + direction, color, duration, true);
        }

        public static void DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest)
        {
            DrawLine(start, start + direction, color, duration, depthTest);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Break();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DebugBreak();

        public static extern bool isDebugBuild
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
