using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // The screen, the quality levels and immediate-mode GL as scripts use them.
    public static class GraphicsScenarios
    {
        public static string Begin(int mode)
        {
            return ScriptOutcome.Of(() => GL.Begin(mode));
        }

        public static string ScreenValues()
        {
            Resolution current = Screen.currentResolution;
            return Screen.width + "x" + Screen.height + " dpi " + Screen.dpi + " orientation " + Screen.orientation +
                   " current " + current.width + "x" + current.height + "@" + current.refreshRate +
                   " resolutions " + Screen.resolutions.Length + " " + Screen.availableResolutions.Length;
        }

        // What the screen's settable members read back after being set.
        public static string ScreenRequests()
        {
            Screen.showCursor = false;
            Screen.lockCursor = true;
            Screen.sleepTimeout = 300;
            string dimming = "cursor " + Screen.showCursor + " " + Screen.lockCursor + " sleep " + Screen.sleepTimeout;
            Screen.sleepTimeout = -1;
            Screen.orientation = ScreenOrientation.LandscapeRight;
            Screen.autorotateToLandscapeLeft = false;
            return dimming + " " + Screen.sleepTimeout + " orientation " + Screen.orientation + " autorotate " +
                   Screen.autorotateToPortrait + Screen.autorotateToPortraitUpsideDown +
                   Screen.autorotateToLandscapeLeft + Screen.autorotateToLandscapeRight;
        }

        public static string QualityNames()
        {
            return string.Join(",", QualitySettings.names) + " current " + QualitySettings.GetQualityLevel() + " " +
                   QualitySettings.currentLevel;
        }

        // The level after each of the level changes, then the clamped settings.
        public static string QualityChanges()
        {
            string levels = "";
            QualitySettings.SetQualityLevel(99);
            levels += QualitySettings.GetQualityLevel();
            QualitySettings.IncreaseLevel();
            levels += " " + QualitySettings.GetQualityLevel();
            QualitySettings.SetQualityLevel(-5, false);
            levels += " " + QualitySettings.GetQualityLevel();
            QualitySettings.DecreaseLevel(true);
            levels += " " + QualitySettings.GetQualityLevel();
            QualitySettings.currentLevel = QualityLevel.Good;
            levels += " " + QualitySettings.currentLevel;

            string cascades = "";
            foreach (int value in new int[] { 3, 0, 8 })
            {
                QualitySettings.shadowCascades = value;
                cascades += " " + QualitySettings.shadowCascades;
            }
            string projections = "";
            foreach (int value in new int[] { 5, -3 })
            {
                QualitySettings.shadowProjection = (ShadowProjection)value;
                projections += " " + (int)QualitySettings.shadowProjection;
            }
            string queued = "";
            foreach (int value in new int[] { -7, 25, 3 })
            {
                QualitySettings.maxQueuedFrames = value;
                queued += " " + QualitySettings.maxQueuedFrames;
            }
            QualitySettings.shadowDistance = -10f;
            QualitySettings.pixelLightCount = 7;
            return levels + " cascades" + cascades + " projection" + projections + " queued" + queued +
                   " distance " + QualitySettings.shadowDistance + " lights " + QualitySettings.pixelLightCount;
        }

        // Through the shortest position-and-rotation form, with its defaults.
        public static void QueueMesh(Camera camera)
        {
            Graphics.DrawMesh(null, new Vector3(1f, 2f, 3f), Quaternion.identity, null, 5, camera);
        }

        public static void QueueMeshWithoutShadows(Matrix4x4 matrix)
        {
            Graphics.DrawMesh(null, matrix, null, 7, null, 2, null, false, true);
        }

        public static string Gizmo()
        {
            Gizmos.color = new Color(1f, 0f, 0f, 1f);
            Gizmos.matrix = Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.identity, Vector3.one);
            Gizmos.DrawLine(Vector3.zero, Vector3.one);
            Gizmos.DrawIcon(Vector3.zero, null);
            Gizmos.DrawGUITexture(new Rect(0, 0, 1, 1), null);
            return Gizmos.color + " " + (Gizmos.matrix == Matrix4x4.identity);
        }
    }
}
