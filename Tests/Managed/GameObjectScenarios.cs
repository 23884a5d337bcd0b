using System;
using ZorvoEngine;

namespace ZorvoTests
{
    public class AddedByScript : MonoBehaviour
    {
        void Awake() { Trace.Add("added.Awake"); }
    }

    // Game objects, components and transforms driven from script; each check
    // throws with its case text, and the native tests inspect what is returned.
    public static class GameObjectScenarios
    {
        public static GameObject CreateNamed()
        {
            GameObject made = new GameObject("made");
            MathCheck.True(made.name == "made", "name read back");
            MathCheck.True(made.transform != null, "a new game object has a transform");
            MathCheck.True(made.GetComponent(typeof(Transform)) == made.transform, "GetComponent finds the transform");
            MathCheck.True(made.transform.gameObject == made, "the transform leads back to its game object");
            MathCheck.True(made.gameObject == made, "gameObject of a game object is itself");
            MathCheck.True(made.ToString() == "made (ZorvoEngine.GameObject)", "description: " + made.ToString());
            made.name = "renamed";
            return made;
        }

        public static GameObject CreateUnnamed()
        {
            return new GameObject();
        }

        // What a handle does once its engine object is gone.
        public static string UseDestroyed(GameObject gameObject)
        {
            return "equalsNull=" + (gameObject == null) + " alive=" + (gameObject ? "yes" : "no") +
                   " name=" + ScriptOutcome.Of(() => { string unused = gameObject.name; }) +
                   " transform=" + ScriptOutcome.Of(() => { Transform unused = gameObject.transform; }) +
                   " text=" + gameObject.ToString();
        }

        public static string DestroyImmediateThenUseTransform()
        {
            GameObject doomed = new GameObject("doomed");
            Transform transform = doomed.transform;
            ZorvoEngine.Object.DestroyImmediate(doomed);
            return "equalsNull=" + (transform == null) +
                   " position=" + ScriptOutcome.Of(() => { Vector3 unused = transform.position; }) +
                   " gameObject=" + ScriptOutcome.Of(() => { GameObject unused = transform.gameObject; });
        }

        public static void Destroy(GameObject gameObject)
        {
            ZorvoEngine.Object.Destroy(gameObject);
        }

        public static AddedByScript AddScript(GameObject gameObject)
        {
            AddedByScript added = gameObject.AddComponent<AddedByScript>();
            MathCheck.True(added != null, "AddComponent returns the new script");
            MathCheck.True(gameObject.GetComponent<AddedByScript>() == added, "GetComponent by script type");
            MathCheck.True(gameObject.GetComponent<MonoBehaviour>() == added, "GetComponent by a base class of the script");
            MathCheck.True(added.gameObject == gameObject, "the script's game object");
            MathCheck.True(added.transform == gameObject.transform, "the script's transform shortcut");
            MathCheck.True(added.GetComponent<Transform>() == gameObject.transform, "Component.GetComponent");
            MathCheck.True(gameObject.GetComponent(typeof(string)) == null, "a type that is no component matches nothing");
            return added;
        }

        // A child placed in world space under a moved and turned parent.
        public static GameObject Hierarchy()
        {
            GameObject parent = new GameObject("parent");
            GameObject child = new GameObject("child");
            Transform p = parent.transform;
            Transform c = child.transform;
            p.position = new Vector3(1f, 2f, 3f);
            p.rotation = Quaternion.AngleAxis(90f, Vector3.up);
            c.position = new Vector3(1f, 2f, 4f);
            c.parent = p;

            MathCheck.True(c.parent == p, "parent read back");
            MathCheck.True(c.root == p && p.root == p, "root");
            MathCheck.True(p.childCount == 1 && p.GetChildCount() == 1 && c.childCount == 0, "child counts");
            MathCheck.True(p.GetChild(0) == c, "GetChild(0)");
            MathCheck.True(c.IsChildOf(p) && c.IsChildOf(c) && !p.IsChildOf(c), "IsChildOf");
            MathCheck.True(p.Find("child") == c && p.Find("missing") == null, "Find");
            MathCheck.Near(new Vector3(1f, 2f, 4f), c.position, 1e-5f, "world position kept by re-parenting");
            MathCheck.Near(new Vector3(-1f, 0f, 0f), c.localPosition, 1e-5f, "local position under the turned parent");
            MathCheck.Near(Quaternion.identity, c.rotation, 1e-5f, "world rotation kept by re-parenting");
            MathCheck.Near(Quaternion.Inverse(p.rotation), c.localRotation, 1e-5f, "local rotation undoes the parent's");
            MathCheck.Near(new Vector3(1f, 0f, 0f), p.forward, 1e-5f, "forward of the turned parent");
            MathCheck.Near(new Vector3(2f, 2f, 3f), p.TransformPoint(new Vector3(0f, 0f, 1f)), 1e-5f, "TransformPoint");
            MathCheck.Near(new Vector3(0f, 0f, 1f), p.InverseTransformPoint(new Vector3(2f, 2f, 3f)), 1e-5f, "InverseTransformPoint");

            string outOfBounds = "ZorvoException: Transform child out of bounds";
            MathCheck.True(ScriptOutcome.Of(() => p.GetChild(1)) == outOfBounds, "GetChild(childCount)");
            MathCheck.True(ScriptOutcome.Of(() => p.GetChild(-1)) == outOfBounds, "GetChild(-1)");
            int visited = 0;
            foreach (Transform each in p)
            {
                MathCheck.True(each == c, "enumeration yields the child");
                ++visited;
            }
            MathCheck.True(visited == 1, "enumeration visits every child once");
            return child;
        }

        public static void DetachChildren(GameObject child)
        {
            Transform parent = child.transform.parent;
            Vector3 world = child.transform.position;
            parent.DetachChildren();
            MathCheck.True(child.transform.parent == null && parent.childCount == 0, "detached");
            MathCheck.Near(world, child.transform.position, 1e-5f, "a detached child keeps its world position");
        }

        public static void MoveAndTurn()
        {
            GameObject mover = new GameObject("mover");
            Transform t = mover.transform;
            t.localScale = new Vector3(2f, 2f, 2f);
            t.rotation = Quaternion.AngleAxis(90f, Vector3.up);
            t.Translate(new Vector3(0f, 0f, 1f));
            MathCheck.Near(new Vector3(1f, 0f, 0f), t.position, 1e-5f, "Translate along the turned axes, scale ignored");
            t.Translate(new Vector3(0f, 0f, 1f), Space.World);
            MathCheck.Near(new Vector3(1f, 0f, 1f), t.position, 1e-5f, "Translate in world space");
            Quaternion before = t.rotation;
            t.LookAt(t.position);
            MathCheck.Near(before, t.rotation, 0f, "LookAt at the own position changes nothing");
            t.LookAt(t.position + Vector3.up);
            MathCheck.Near(new Vector3(0f, 1f, 0f), t.forward, 1e-5f, "LookAt straight up turns forward onto up");
            t.rotation = Quaternion.identity;
            t.Rotate(Vector3.up, 90f);
            MathCheck.Near(Quaternion.AngleAxis(90f, Vector3.up), t.rotation, 1e-5f, "Rotate about an axis by degrees");
            Quaternion turned = t.rotation;
            t.RotateAroundLocal(Vector3.zero, 1f);
            MathCheck.Near(turned, t.rotation, 0f, "a zero local axis changes nothing");
            t.position = new Vector3(2f, 0f, 0f);
            t.RotateAround(Vector3.zero, Vector3.up, 90f);
            MathCheck.Near(new Vector3(0f, 0f, -2f), t.position, 1e-5f, "RotateAround a point keeps the distance");
            ZorvoEngine.Object.DestroyImmediate(mover);
        }
    }
}
