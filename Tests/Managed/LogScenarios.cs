using System;
using System.Collections.Generic;
using System.IO;
using ZorvoEngine;

namespace ZorvoTests
{
    // Debug's members, the log callback and the console writer.
    public static class LogScenarios
    {
        private static readonly List<string> received = new List<string>();
        private static bool echo;

        private static void Handler(string condition, string stackTrace, LogType type)
        {
            lock (received)
                received.Add(type + ":" + condition + ":" + stackTrace);
            if (echo)
                Debug.Log("echo of " + condition);
        }

        private static void Begin(bool echoing)
        {
            lock (received)
                received.Clear();
            echo = echoing;
        }

        public static void Record()
        {
            Begin(false);
            Application.RegisterLogCallback(Handler);
        }

        public static void RecordThreaded()
        {
            Begin(false);
            Application.RegisterLogCallbackThreaded(Handler);
        }

        // The handler logs a message of its own for every message it receives.
        public static void RecordEchoing()
        {
            Begin(true);
            Application.RegisterLogCallback(Handler);
        }

        public static void StopRecording()
        {
            Application.RegisterLogCallback(null);
        }

        public static string Received()
        {
            lock (received)
                return string.Join("|", received.ToArray());
        }

        public static void LogEveryLevel(ZorvoEngine.Object context)
        {
            Debug.Log("plain", context);
            Debug.LogWarning("careful");
            Debug.LogError("broken", context);
            Debug.Log(null);
            Debug.Log(42);
        }

        public static string LogNull(int level)
        {
            try
            {
                if (level == 1)
                    Debug.LogWarning(null);
                else
                    Debug.LogError(null);
                return "no exception";
            }
            catch (NullReferenceException)
            {
                return "NullReferenceException";
            }
        }

        public static void DrawAndBreak()
        {
            Vector3 start = new Vector3(1.0f, 2.0f, 3.0f);
            Debug.DrawLine(start, Vector3.zero);
            Debug.DrawLine(start, Vector3.zero, Color.white, 2.0f, false);
            Debug.DrawRay(start, Vector3.one, Color.white);
            Debug.Break();
            Debug.DebugBreak();
        }

        public static bool IsDebugBuild()
        {
            return Debug.isDebugBuild;
        }

        public static void WriteThroughConsole()
        {
            TextWriter previous = Console.Out;
            ZorvoLogWriter.Init();
            try
            {
                Console.Write("abc");
                Console.Write('d');
                Console.WriteLine("line {0}", 7);
                Console.Write("");
                Console.Write((string)null);
                Console.Write("\u00e9t\u00e9");
            }
            finally
            {
                Console.SetOut(previous);
            }
        }
    }
}
