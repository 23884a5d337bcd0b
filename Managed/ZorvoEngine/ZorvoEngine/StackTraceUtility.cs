using System;
using System.Diagnostics;
using System.Reflection;
using System.Text;

namespace ZorvoEngine
{
    // Formats the runtime's stack traces into one "Type:Method(params) (at file:line)" line
    // per frame; the engine calls the first four members by name.
    public static class StackTraceUtility
    {
        private static string projectFolder = "";

        // Frames of these types belong to the engine or the runtime, not to the script.
        private static readonly string[] SystemTypePrefixes = {
            "ZorvoEngine.SetupCoroutine",
            "ZorvoEngine.StackTraceUtility",
            "ZorvoEngine.Debug",
            "ZorvoEngine.MonoBehaviour",
            "ZorvoEditor.",
            "System.Reflection.",
        };

        private static readonly string[] WrapperFrameTexts = {
            "(wrapper managed-to-native)",
            "(wrapper delegate-invoke)",
            "(wrapper runtime-invoke)",
        };

        internal static void SetProjectFolder(string folder)
        {
            projectFolder = folder;
        }

        public static string ExtractStackTrace()
        {
            return ExtractFormattedStackTrace(new StackTrace(1, true));
        }

        internal static void ExtractStringFromExceptionInternal(object exceptionObject, out string message,
                                                                out string stackTrace)
        {
            if (exceptionObject == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with null exception");
            Exception e = exceptionObject as Exception;
            if (e == null)
                throw new ArgumentException("ExtractStringFromExceptionInternal called with an exception that was not of type System.Exception");

            StringBuilder builder = new StringBuilder(e.StackTrace == null ? 512 : e.StackTrace.Length * 2);
            message = "";
            string traceText = "";
            while (e != null)
            {
                if (traceText.Length == 0)
                    traceText = e.StackTrace;
                else
                    traceText = e.StackTrace + "\n" + traceText;

                string exceptionText = e.GetType().Name;
                string exceptionMessage = e.Message ?? "";
                if (exceptionMessage.Trim().Length != 0)
                    exceptionText += ": " + exceptionMessage;
                message = exceptionText;

                if (e.InnerException != null)
                    traceText = "Rethrow as " + exceptionText + "\n" + traceText;
                e = e.InnerException;
            }
            builder.Append(traceText + "\n");
            builder.Append(ExtractFormattedStackTrace(new StackTrace(1, true)));
            stackTrace = builder.ToString();
        }

        public static string ExtractStringFromException(object exception)
        {
            string message;
            string stackTrace;
            ExtractStringFromExceptionInternal(exception, out message, out stackTrace);
            return message + "\n" + stackTrace;
        }

        internal static string PostprocessStacktrace(string text, bool strip)
        {
            if (text == null)
                return "";
            string[] pieces = text.Split('\n');
            StringBuilder builder = new StringBuilder(text.Length);
            for (int i = 0; i < pieces.Length; i++)
                pieces[i] = pieces[i].Trim();

            for (int i = 0; i < pieces.Length; i++)
            {
                string piece = pieces[i];
                if (piece.Length == 0 || piece[0] == '\n' || piece.StartsWith("(wrapper remot"))
                    continue;
                if (strip && piece.StartsWith("ZorvoEngine.StackTraceUtility:ExtractStackTrace ()"))
                    break;
                if (strip && i < pieces.Length - 1 && IsSystemStacktraceType(piece))
                {
                    if (IsSystemStacktraceType(pieces[i + 1]))
                        continue;
                    int locationStart = piece.IndexOf(" (at");
                    if (locationStart != -1)
                        piece = piece.Substring(0, locationStart);
                }
                if (ContainsWrapperFrameText(piece))
                    continue;
                if (strip && piece.StartsWith("(") && piece.EndsWith(")"))
                    continue;
                if (piece.StartsWith("at "))
                    piece = piece.Remove(0, 3);

                int offsetStart = piece.IndexOf("[0x");
                if (offsetStart != -1)
                {
                    int offsetEnd = piece.IndexOf("]", offsetStart);
                    if (offsetEnd > offsetStart)
                    {
                        // The space after the offset goes too, so one space separates the parts.
                        int end = offsetEnd + 1 < piece.Length && piece[offsetEnd + 1] == ' ' ? offsetEnd + 2 : offsetEnd + 1;
                        piece = piece.Remove(offsetStart, end - offsetStart);
                    }
                }
                piece = RemoveLocationWithoutFile(piece);
                // An empty folder would make Replace throw and lose the whole trace.
                if (projectFolder.Length != 0)
                    piece = piece.Replace(projectFolder, "");
                piece = piece.Replace('\\', '/');

                int fileStart = piece.LastIndexOf(" in ");
                if (fileStart != -1)
                {
                    piece = piece.Remove(fileStart, 4);
                    piece = piece.Insert(fileStart, " (at ");
                    piece = piece.TrimEnd() + ")";
                }
                builder.Append(piece);
                builder.Append("\n");
            }
            return builder.ToString();
        }

        internal static bool IsSystemStacktraceType(object name)
        {
            string text = (string)name;
            foreach (string prefix in SystemTypePrefixes)
            {
                if (text.StartsWith(prefix))
                    return true;
            }
            return false;
        }

        internal static string ExtractFormattedStackTrace(StackTrace stackTrace)
        {
            StringBuilder builder = new StringBuilder(255);
            for (int i = 0; i < stackTrace.FrameCount; i++)
            {
                StackFrame frame = stackTrace.GetFrame(i);
                MethodBase method = frame.GetMethod();
                if (method == null)
                    continue;
                Type type = method.DeclaringType;
                if (type == null)
                    continue;

                string typeNamespace = type.Namespace;
                if (!string.IsNullOrEmpty(typeNamespace))
                {
                    builder.Append(typeNamespace);
                    builder.Append(".");
                }
                builder.Append(type.Name);
                builder.Append(":");
                builder.Append(method.Name);
                builder.Append("(");
                ParameterInfo[] parameters = method.GetParameters();
                for (int p = 0; p < parameters.Length; p++)
                {
                    if (p != 0)
                        builder.Append(", ");
                    builder.Append(parameters[p].ParameterType.Name);
                }
                builder.Append(")");

                string file = frame.GetFileName();
                if (file != null && type.FullName != "ZorvoEngine.Debug")
                {
                    if (projectFolder.Length != 0 && file.StartsWith(projectFolder))
                        file = file.Substring(projectFolder.Length);
                    builder.Append(" (at ");
                    builder.Append(file);
                    builder.Append(":");
                    builder.Append(frame.GetFileLineNumber().ToString());
                    builder.Append(")");
                }
                builder.Append("\n");
            }
            return builder.ToString();
        }

        private static bool ContainsWrapperFrameText(string piece)
        {
            foreach (string text in WrapperFrameTexts)
            {
                if (piece.IndexOf(text) != -1)
                    return true;
            }
            return false;
        }

        // Frames without symbols end in " in <module id>:0" (or "<filename unknown>:0").
        private static string RemoveLocationWithoutFile(string piece)
        {
            int start = piece.IndexOf(" in <");
            if (start == -1)
                return piece;
            int end = piece.IndexOf(">:0", start);
            if (end == -1)
                return piece;
            return piece.Remove(start, end + 3 - start);
        }
    }
}
