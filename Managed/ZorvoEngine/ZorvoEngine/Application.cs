using System;
using System.Collections;
using System.Globalization;
using System.Runtime.CompilerServices;
using System.Text;

namespace ZorvoEngine
{
    // The running application as a whole: levels, quitting, platform and
    // build facts, folders, user authorization, page calls and the log callback.
    public sealed class Application
    {
        public delegate void LogCallback(string condition, string stackTrace, LogType type);

        private static LogCallback logCallback;

        // Script literals of the hosting page's language; here they only reach the log.
        private const string NullLiteral = "null";
        private const string ArgumentSeparator = ",";
        private const string ListOpening = "[";
        private const string ListClosing = "]";
        private const string QuoteCharLiteral = "\"\\\"\"";
        // A list that holds itself would recurse without end.
        private const int MaximumLiteralDepth = 64;

        public static AsyncOperation LoadLevel(int index)
        {
            return LoadLevelAsync(null, index, false, true);
        }

        public static AsyncOperation LoadLevel(string name)
        {
            return LoadLevelAsync(name, -1, false, true);
        }

        public static AsyncOperation LoadLevelAsync(int index)
        {
            return LoadLevelAsync(null, index, false, false);
        }

        public static AsyncOperation LoadLevelAsync(string levelName)
        {
            return LoadLevelAsync(levelName, -1, false, false);
        }

        public static AsyncOperation LoadLevelAdditive(int index)
        {
            return LoadLevelAsync(null, index, true, true);
        }

        public static AsyncOperation LoadLevelAdditive(string name)
        {
            return LoadLevelAsync(name, -1, true, true);
        }

        public static AsyncOperation LoadLevelAdditiveAsync(int index)
        {
            return LoadLevelAsync(null, index, true, false);
        }

        public static AsyncOperation LoadLevelAdditiveAsync(string levelName)
        {
            return LoadLevelAsync(levelName, -1, true, false);
        }

        // A level is named by name (index -1) or by index (name null); null when the build does not hold it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern AsyncOperation LoadLevelAsync(string monoLevelName, int index, bool additive,
                                                            bool mustCompleteNextFrame);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void Quit();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CancelQuit();

        public static extern int loadedLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string loadedLevelName
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool isLoadingLevel
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern int levelCount
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern float GetStreamProgressForLevel(int levelIndex);

        public static float GetStreamProgressForLevel(string levelName)
        {
            return GetStreamProgressForLevelByName(levelName);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float GetStreamProgressForLevelByName(string levelName);

        public static extern int streamedBytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CanStreamedLevelBeLoaded(int levelIndex);

        public static bool CanStreamedLevelBeLoaded(string levelName)
        {
            return CanStreamedLevelBeLoadedByName(levelName);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool CanStreamedLevelBeLoadedByName(string levelName);

        public static extern bool isPlaying
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool isEditor
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern bool isWebPlayer
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static bool isPlayer
        {
            get { return !isEditor; }
        }

        public static extern RuntimePlatform platform
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Written at the end of the frame into the persistent data folder.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CaptureScreenshot(string filename, int superSize);

        public static void CaptureScreenshot(string filename)
        {
            CaptureScreenshot(filename, 0);
        }

        // Turning it on while the player is paused resumes it.
        public static extern bool runInBackground
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        // Kept with everything it references across level loads; null and destroyed objects are ignored.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void DontDestroyOnLoad(Object mono);

        public static extern string dataPath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string streamingAssetsPath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string persistentDataPath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string temporaryCachePath
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string srcValue
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string absoluteURL
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static string absoluteUrl
        {
            get { return absoluteURL; }
        }

        public static extern string zorvoVersion
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetBuildZorvoVersion();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetNumericZorvoVersion(string version);

        public static extern bool webSecurityEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern string webSecurityHostUrl
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Deliberate failures for testing crash handling: 0 crashes, 1 reports a fatal error, 2 aborts.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void CommitSuicide(int mode);

        // The user's first preferred language.
        public static extern SystemLanguage systemLanguage
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public static extern NetworkReachability internetReachability
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Opens web (http, https) and mail (mailto) links with the system's handler.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void OpenURL(string url);

        public static extern int targetFrameRate
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern ThreadPriority backgroundLoadingPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation RequestUserAuthorization(UserAuthorization mode);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool HasUserAuthorization(UserAuthorization mode);

        // The remember flag has no effect.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ReplyToUserAuthorizationRequest(bool reply, bool remember);

        public static void ReplyToUserAuthorizationRequest(bool reply)
        {
            ReplyToUserAuthorizationRequest(reply, false);
        }

        // The modes of the pending request, 0 when none.
        public static UserAuthorization GetUserAuthorizationRequestMode()
        {
            return (UserAuthorization)GetUserAuthorizationRequestMode_Internal();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int GetUserAuthorizationRequestMode_Internal();

        public static void ExternalCall(string functionName, params object[] args)
        {
            Internal_ExternalCall(BuildScriptInvocation(functionName, args));
        }

        public static void ExternalEval(string script)
        {
            if (script.Length > 0 && script[script.Length - 1] != ';')
                script += ';';
            Internal_ExternalCall(script);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExternalCall(string script);

        internal static string BuildScriptInvocation(string functionName, object[] args)
        {
            StringBuilder builder = new StringBuilder(functionName);
            builder.Append('(');
            for (int i = 0; i < args.Length; i++)
            {
                if (i != 0)
                    builder.Append(ArgumentSeparator);
                builder.Append(ToScriptLiteral(args[i]));
            }
            builder.Append(')');
            builder.Append(';');
            return builder.ToString();
        }

        internal static string ToScriptLiteral(object o)
        {
            return ToScriptLiteral(o, 0);
        }

        private static string ToScriptLiteral(object o, int depth)
        {
            if (o == null || depth > MaximumLiteralDepth)
                return NullLiteral;
            if (o is string)
            {
                string text = ((string)o).Replace("\"", "\\\"").Replace("\n", "\\n").Replace("\r", "\\r");
                return "\"" + text + "\"";
            }
            if (o is int || o is uint || o is short || o is ushort || o is byte)
                return o.ToString();
            if (o is float || o is double)
                return ((IFormattable)o).ToString(null, CultureInfo.InvariantCulture);
            if (o is char)
            {
                char c = (char)o;
                return c == '"' ? QuoteCharLiteral : "\"" + c + "\"";
            }
            IList list = o as IList;
            if (list != null)
            {
                StringBuilder builder = new StringBuilder(ListOpening);
                for (int i = 0; i < list.Count; i++)
                {
                    if (i != 0)
                        builder.Append(ArgumentSeparator);
                    builder.Append(ToScriptLiteral(list[i], depth + 1));
                }
                builder.Append(ListClosing);
                return builder.ToString();
            }
            return ToScriptLiteral(o.ToString(), depth);
        }

        // The handler runs on the main thread only.
        public static void RegisterLogCallback(LogCallback handler)
        {
            logCallback = handler;
            SetLogCallbackDefined(handler != null, false);
        }

        // The handler runs on whichever thread reports, so it must be thread-safe.
        public static void RegisterLogCallbackThreaded(LogCallback handler)
        {
            logCallback = handler;
            SetLogCallbackDefined(handler != null, true);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetLogCallbackDefined(bool defined, bool threaded);

        // Called by the engine for every log message while a handler is registered.
        private static void CallLogCallback(string condition, string stackTrace, LogType type)
        {
            LogCallback handler = logCallback;
            if (handler != null)
                handler(condition, stackTrace, type);
        }
    }
}
