using ZorvoEngine;
using ZorvoEngineInternal;

namespace ZorvoTests
{
    // Traces every mouse message it receives, as label.Message.
    public class MouseRecorder : MonoBehaviour
    {
        public string label = "m";

        void OnMouseDown() { Trace.Add(label + ".Down"); }
        void OnMouseUpAsButton() { Trace.Add(label + ".UpAsButton"); }
        void OnMouseUp() { Trace.Add(label + ".Up"); }
        void OnMouseDrag() { Trace.Add(label + ".Drag"); }
        void OnMouseOver() { Trace.Add(label + ".Over"); }
        void OnMouseEnter() { Trace.Add(label + ".Enter"); }
        void OnMouseExit() { Trace.Add(label + ".Exit"); }
    }

    // Hits the test names in place of the cameras, physics and GUI layers.
    public class ScriptedHitSource : MouseHitSource
    {
        public MouseHit gui;
        public MouseHit physics;

        public override void FindHits(Vector3 mousePosition, MouseHit[] hits)
        {
            hits[GUISlot] = gui;
            hits[PhysicsSlot] = physics;
        }
    }

    // The cameras walked as the player walks them, the raycast of each camera
    // answered in turn from a list, each question traced.
    public class ScriptedRaycastSource : MouseHitSource
    {
        public GameObject[] answers;
        public bool guiTookTheMouse;
        public string asked = "";
        int next;

        protected override bool IsMouseUsedByGUI()
        {
            return guiTookTheMouse;
        }

        protected override GameObject Raycast(Ray ray, float distance, int layerMask)
        {
            asked += (asked.Length > 0 ? " " : "") + distance + "/" + layerMask.ToString("X");
            return next < answers.Length ? answers[next++] : null;
        }
    }

    public static class MouseEventScenarios
    {
        static readonly ScriptedHitSource s_Source = new ScriptedHitSource();

        // One dispatch with these objects under the mouse (null: nothing), seen through the camera.
        public static void Dispatch(GameObject guiTarget, GameObject physicsTarget, Camera camera)
        {
            s_Source.gui = new MouseHit(guiTarget, camera);
            s_Source.physics = new MouseHit(physicsTarget, camera);
            MouseEventDispatcher.source = s_Source;
            MouseEventDispatcher.DispatchMouseEvents();
        }

        // Back to the player's own source, which walks the cameras.
        public static void Restore()
        {
            MouseEventDispatcher.source = null;
        }

        static string Describe(MouseHit hit)
        {
            return hit ? hit.target.name + "@" + hit.camera.name : "-";
        }

        // The hits found through the cameras with the raycasts answered in turn, and the questions asked.
        public static string CameraWalk(GameObject[] answers, bool guiTookTheMouse)
        {
            ScriptedRaycastSource source = new ScriptedRaycastSource();
            source.answers = answers;
            source.guiTookTheMouse = guiTookTheMouse;
            MouseHit[] hits = new MouseHit[2];
            source.FindHits(Input.mousePosition, hits);
            return Describe(hits[0]) + " " + Describe(hits[1]) + " | " + source.asked;
        }

        // The player's own source, over a scene without colliders.
        public static string PlayerSourceHits()
        {
            MouseHit[] hits = new MouseHit[2];
            new MouseHitSource().FindHits(Input.mousePosition, hits);
            return Describe(hits[0]) + " " + Describe(hits[1]);
        }
    }
}
