using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // Time's members by name, so the host can compare each with the time manager.
    public static class TimeScenarios
    {
        public static float Read(string name)
        {
            switch (name)
            {
                case "time": return Time.time;
                case "timeSinceLevelLoad": return Time.timeSinceLevelLoad;
                case "deltaTime": return Time.deltaTime;
                case "fixedTime": return Time.fixedTime;
                case "fixedDeltaTime": return Time.fixedDeltaTime;
                case "maximumDeltaTime": return Time.maximumDeltaTime;
                case "smoothDeltaTime": return Time.smoothDeltaTime;
                case "timeScale": return Time.timeScale;
                case "frameCount": return Time.frameCount;
                case "renderedFrameCount": return Time.renderedFrameCount;
                case "realtimeSinceStartup": return Time.realtimeSinceStartup;
                case "captureFramerate": return Time.captureFramerate;
            }
            throw new ArgumentException(name);
        }

        public static void Write(string name, float value)
        {
            switch (name)
            {
                case "fixedDeltaTime": Time.fixedDeltaTime = value; return;
                case "maximumDeltaTime": Time.maximumDeltaTime = value; return;
                case "timeScale": Time.timeScale = value; return;
                case "captureFramerate": Time.captureFramerate = (int)value; return;
            }
            throw new ArgumentException(name);
        }
    }
}
