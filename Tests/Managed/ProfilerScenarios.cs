using ZorvoEngine;
using ZorvoEngineInternal;

namespace ZorvoTests
{
    public static class ProfilerScenarios
    {
        // Sets everything, samples unbalanced, then reads back.
        public static string Use()
        {
            Profiler.enabled = true;
            Profiler.enableBinaryLog = true;
            Profiler.logFile = "profile.log";
            Profiler.BeginSample("outer");
            Profiler.BeginSample("inner", null);
            Profiler.EndSample();
            Profiler.EndSample();
            Profiler.EndSample();
            Profiler.AddFramesFromFile("frames");
            return "supported=" + Profiler.supported + " enabled=" + Profiler.enabled + " binary=" +
                   Profiler.enableBinaryLog + " file=" + (Profiler.logFile == null ? "null" : Profiler.logFile) +
                   " heap=" + Profiler.usedHeapSize + " size=" + Profiler.GetRuntimeMemorySize(null);
        }

        public static string Screenshot()
        {
            return ScriptOutcome.Of(() => Reproduction.CaptureScreenshot());
        }
    }
}
