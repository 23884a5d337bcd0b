using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // Time's members by name, so the host can compare each with the time manager.
    public static class TimeScenarios
    {
        // The shorter damped-smoothing forms against the full ones with this frame's time step;
        // throws with the first form that differs.
        public static void SmoothDampShortFormsUseDeltaTime()
        {
            float dt = Time.deltaTime;
            float v1 = 1f, v2 = 1f;
            MathCheck.Exact(Mathf.SmoothDamp(0f, 10f, ref v1, 0.3f, float.PositiveInfinity, dt), Mathf.SmoothDamp(0f, 10f, ref v2, 0.3f), "Mathf four arguments");
            MathCheck.Exact(v1, v2, "Mathf four arguments velocity");
            MathCheck.Exact(Mathf.SmoothDamp(0f, 10f, ref v1, 0.3f, 2f, dt), Mathf.SmoothDamp(0f, 10f, ref v2, 0.3f, 2f), "Mathf five arguments");
            MathCheck.Exact(v1, v2, "Mathf five arguments velocity");
            MathCheck.Exact(Mathf.SmoothDampAngle(350f, 10f, ref v1, 0.3f, float.PositiveInfinity, dt), Mathf.SmoothDampAngle(350f, 10f, ref v2, 0.3f), "angle four arguments");
            MathCheck.Exact(Mathf.SmoothDampAngle(350f, 10f, ref v1, 0.3f, 5f, dt), Mathf.SmoothDampAngle(350f, 10f, ref v2, 0.3f, 5f), "angle five arguments");
            MathCheck.Exact(v1, v2, "angle velocity");
            Vector3 w1 = Vector3.one, w2 = Vector3.one;
            MathCheck.Near(Vector3.SmoothDamp(Vector3.zero, new Vector3(1f, 2f, 3f), ref w1, 0.3f, float.PositiveInfinity, dt),
                           Vector3.SmoothDamp(Vector3.zero, new Vector3(1f, 2f, 3f), ref w2, 0.3f), 0f, "Vector3 four arguments");
            MathCheck.Near(Vector3.SmoothDamp(Vector3.zero, new Vector3(1f, 2f, 3f), ref w1, 0.3f, 1f, dt),
                           Vector3.SmoothDamp(Vector3.zero, new Vector3(1f, 2f, 3f), ref w2, 0.3f, 1f), 0f, "Vector3 five arguments");
            MathCheck.Near(w1, w2, 0f, "Vector3 velocity");
        }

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
