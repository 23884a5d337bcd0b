using System;
using System.Collections;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class ApplicationScenarios
    {
        public static string Facts()
        {
            return string.Format("playing={0} editor={1} player={2} webPlayer={3} platform={4} version={5} security={6} host='{7}' streamed={8}",
                                 Application.isPlaying, Application.isEditor, Application.isPlayer,
                                 Application.isWebPlayer, (int)Application.platform, Application.zorvoVersion,
                                 Application.webSecurityEnabled, Application.webSecurityHostUrl,
                                 Application.streamedBytes);
        }

        public static int NumericVersion(string version)
        {
            return Application.GetNumericZorvoVersion(version);
        }

        public static int BuildVersion()
        {
            return Application.GetBuildZorvoVersion();
        }

        public static string Folders()
        {
            return string.Join("|", new string[] {
                Application.dataPath, Application.streamingAssetsPath, Application.persistentDataPath,
                Application.temporaryCachePath, Application.absoluteURL, Application.absoluteUrl,
                Application.srcValue
            });
        }

        public static string Levels()
        {
            return string.Format("count={0} canLoad(-1,0,1,2)={1},{2},{3},{4} byName={5},{6} progress(1,2,name)={7},{8},{9}",
                                 Application.levelCount, Application.CanStreamedLevelBeLoaded(-1),
                                 Application.CanStreamedLevelBeLoaded(0), Application.CanStreamedLevelBeLoaded(1),
                                 Application.CanStreamedLevelBeLoaded(2), Application.CanStreamedLevelBeLoaded("main LEVEL"),
                                 Application.CanStreamedLevelBeLoaded("Nowhere"), Application.GetStreamProgressForLevel(1),
                                 Application.GetStreamProgressForLevel(2), Application.GetStreamProgressForLevel("Nowhere"));
        }

        public static string PlayerSettings()
        {
            return string.Format("background={0} frameRate={1} loading={2}", Application.runInBackground,
                                 Application.targetFrameRate, (int)Application.backgroundLoadingPriority);
        }

        public static void SetPlayerSettings(bool runInBackground, int frameRate, int loadingPriority)
        {
            Application.runInBackground = runInBackground;
            Application.targetFrameRate = frameRate;
            Application.backgroundLoadingPriority = (ThreadPriority)loadingPriority;
        }

        public static string LoadedLevel()
        {
            return string.Format("level={0} name='{1}' loading={2}", Application.loadedLevel,
                                 Application.loadedLevelName, Application.isLoadingLevel);
        }

        // The eight forms in order; "null" for each that found no level.
        public static string LoadEveryForm(string name, int index)
        {
            AsyncOperation[] operations = {
                Application.LoadLevel(index), Application.LoadLevel(name),
                Application.LoadLevelAsync(index), Application.LoadLevelAsync(name),
                Application.LoadLevelAdditive(index), Application.LoadLevelAdditive(name),
                Application.LoadLevelAdditiveAsync(index), Application.LoadLevelAdditiveAsync(name)
            };
            string[] described = new string[operations.Length];
            for (int i = 0; i < operations.Length; i++)
                described[i] = operations[i] == null ? "null" : AsyncOperationScenarios.Describe(operations[i]);
            return string.Join("|", described);
        }

        public static AsyncOperation LoadLevelAsync(int index)
        {
            return Application.LoadLevelAsync(index);
        }

        public static void CaptureScreenshot(string name, int superSize)
        {
            if (superSize < 0)
                Application.CaptureScreenshot(name);
            else
                Application.CaptureScreenshot(name, superSize);
        }

        public static void DontDestroyOnLoad(ZorvoEngine.Object target)
        {
            Application.DontDestroyOnLoad(target);
        }

        public static void Quit()
        {
            Application.Quit();
        }

        public static void CancelQuit()
        {
            Application.CancelQuit();
        }

        public static void PageCalls()
        {
            Application.ExternalCall("f");
            Application.ExternalCall("g", 1, "a\"b\nc\rd", 'x', '"', new int[] { 1, 2 },
                                     new object[] { 3, new int[] { 4 } }, 5L, null, 1.5f, 2.25, true,
                                     (short)-3, (byte)7, (uint)8, (ushort)9);
            Application.ExternalEval("h()");
            Application.ExternalEval("k();");
            Application.ExternalEval("");
        }

        public static void SelfContainingList()
        {
            ArrayList list = new ArrayList();
            list.Add(list);
            Application.ExternalCall("deep", list);
        }

        public static AsyncOperation Request(int mode)
        {
            return Application.RequestUserAuthorization((UserAuthorization)mode);
        }

        public static void Reply(bool granted)
        {
            Application.ReplyToUserAuthorizationRequest(granted);
        }

        public static int PendingMode()
        {
            return (int)Application.GetUserAuthorizationRequestMode();
        }

        public static bool Has(int mode)
        {
            return Application.HasUserAuthorization((UserAuthorization)mode);
        }

        public static void CommitSuicide(int mode)
        {
            Application.CommitSuicide(mode);
        }
    }
}
