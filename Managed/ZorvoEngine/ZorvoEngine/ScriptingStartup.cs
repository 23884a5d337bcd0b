namespace ZorvoEngine
{
    // Start-up work the engine may run once the engine assembly is loaded.
    internal class ScriptingStartup
    {
        public static void InstallLogWriter()
        {
            ZorvoLogWriter.Init();
        }
    }
}
