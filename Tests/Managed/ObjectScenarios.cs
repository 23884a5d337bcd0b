using System;
using System.Collections.Generic;
using ZorvoEngine;

namespace ZorvoTests
{
    // Records the messages it receives by name.
    public class MessageListener : MonoBehaviour
    {
        public string label = "";

        void Ping(int value) { Trace.Add(label + ".Ping(" + value + ")"); }
        void Hello() { Trace.Add(label + ".Hello"); }
    }

    public class Counter : MonoBehaviour
    {
        public int count;
        void Awake() { Trace.Add("counter.Awake"); }
    }

    public interface IMarked
    {
    }

    public class MarkedCounter : Counter, IMarked
    {
    }

    [RequiredComponent(typeof(Counter))]
    public class NeedsCounter : MonoBehaviour
    {
        void Awake() { Trace.Add("needs.Awake"); }
    }

    [RequiredComponent(typeof(MessageListener))]
    public class NeedsCounterAndReceiver : NeedsCounter
    {
    }

    [RequiredComponent(typeof(Counter), typeof(MessageListener))]
    [RequiredComponent(typeof(MarkedCounter))]
    public class NeedsTwoAttributes : MonoBehaviour
    {
    }

    [EditorScriptAttribute]
    public class EditorOnly : MonoBehaviour
    {
    }

    public class DerivedEditorOnly : EditorOnly
    {
    }

    public class Settings : ScriptableObject
    {
        public int level = 3;
        void Awake() { Trace.Add("settings.Awake"); }
    }

    // Object members, tags, searches, messages and component queries driven
    // from script; each scenario throws with its case text on a mismatch.
    public static class ObjectScenarios
    {
        // A parent with a child, each carrying a counter; the clone copies both.
        public static string InstantiateHierarchy()
        {
            GameObject parent = new GameObject("original");
            GameObject child = new GameObject("kid");
            child.transform.parent = parent.transform;
            Counter counter = parent.AddComponent<Counter>();
            counter.count = 41;
            child.AddComponent<Counter>().count = 7;
            parent.transform.position = new Vector3(1f, 2f, 3f);
            Trace.Take();

            GameObject clone = (GameObject)ZorvoEngine.Object.Instantiate(parent);
            MathCheck.True(clone != parent && clone.GetInstanceID() != parent.GetInstanceID(), "a new object");
            Counter cloneCounter = clone.GetComponent<Counter>();
            MathCheck.True(cloneCounter != null && cloneCounter != counter, "the clone has its own script");
            MathCheck.True(cloneCounter.count == 41, "script fields are copied: " + cloneCounter.count);
            MathCheck.True(cloneCounter.gameObject == clone, "the cloned script sits on the clone");
            MathCheck.True(clone.transform.childCount == 1, "the child is cloned too");
            Transform cloneChild = clone.transform.GetChild(0);
            MathCheck.True(cloneChild != child.transform, "the cloned child is a new transform");
            MathCheck.True(cloneChild.GetComponent<Counter>().count == 7, "the child's script is cloned");
            MathCheck.Near(new Vector3(1f, 2f, 3f), clone.transform.position, 0f, "the plain clone keeps the pose");
            string awakes = Trace.Take();

            Counter placed = (Counter)ZorvoEngine.Object.Instantiate(counter, new Vector3(5f, 0f, 0f),
                                                                   Quaternion.AngleAxis(90f, Vector3.up));
            MathCheck.True(placed != counter && placed.count == 41, "instantiating a component clones its game object");
            MathCheck.Near(new Vector3(5f, 0f, 0f), placed.transform.position, 1e-6f, "placed at the position");
            MathCheck.Near(Quaternion.AngleAxis(90f, Vector3.up), placed.transform.rotation, 1e-6f, "turned");
            MathCheck.Near(new Vector3(1f, 2f, 3f), parent.transform.position, 0f, "the source stays put");

            string names = clone.name + "|" + cloneChild.name + "|" + placed.gameObject.name + "|" + awakes;
            ZorvoEngine.Object.DestroyImmediate(parent);
            ZorvoEngine.Object.DestroyImmediate(clone);
            ZorvoEngine.Object.DestroyImmediate(placed.gameObject);
            return names;
        }

        public static string InstantiateFailures()
        {
            GameObject doomed = new GameObject("doomed");
            ZorvoEngine.Object.DestroyImmediate(doomed);
            return ScriptOutcome.Of(() => ZorvoEngine.Object.Instantiate(null)).StartsWith("ArgumentException: ") + " " +
                   ScriptOutcome.Of(() => ZorvoEngine.Object.Instantiate(null, Vector3.zero, Quaternion.identity))
                       .StartsWith("ArgumentException: ") + " " +
                   ScriptOutcome.Of(() => ZorvoEngine.Object.Instantiate(doomed)) + " " +
                   ScriptOutcome.Of(() => ZorvoEngine.Object.Instantiate(doomed, Vector3.zero, Quaternion.identity));
        }

        // Counts per search of the Counter scripts, with one on an inactive and one on a hidden game object.
        public static string FindObjects()
        {
            GameObject shown = new GameObject("shown", typeof(Counter));
            GameObject inactive = new GameObject("inactive", typeof(Counter));
            inactive.active = false;
            GameObject hidden = new GameObject("hidden", typeof(MarkedCounter));
            hidden.hideFlags = HideFlags.DontSave;
            MathCheck.True(hidden.GetComponent<MarkedCounter>().hideFlags == HideFlags.DontSave,
                           "a game object passes its hide flags on to its components");
            MathCheck.True(hidden.hideFlags == HideFlags.DontSave, "hide flags read back");

            ZorvoEngine.Object[] scene = ZorvoEngine.Object.FindObjectsOfType(typeof(Counter));
            ZorvoEngine.Object[] sceneAgain = ZorvoEngine.Object.FindSceneObjectsOfType(typeof(Counter));
            ZorvoEngine.Object[] withAssets = ZorvoEngine.Object.FindObjectsOfTypeIncludingAssets(typeof(Counter));
            MathCheck.True(scene is Counter[], "the array has the requested element type");
            MathCheck.True(scene.Length == 1 && scene[0] == shown.GetComponent<Counter>(), "only the shown counter");
            MathCheck.True(ZorvoEngine.Object.FindObjectOfType(typeof(Counter)) == scene[0], "FindObjectOfType");
            string result = scene.Length + " " + sceneAgain.Length + " " + withAssets.Length;

            hidden.hideFlags = 0;
            result += " " + ZorvoEngine.Object.FindObjectsOfType(typeof(UnusedScript)).Length;
            result += " " + ZorvoEngine.Object.FindObjectsOfType(typeof(MarkedCounter)).Length;
            ZorvoEngine.Object.DestroyImmediate(shown);
            ZorvoEngine.Object.DestroyImmediate(inactive);
            ZorvoEngine.Object.DestroyImmediate(hidden);
            result += " " + (ZorvoEngine.Object.FindObjectOfType(typeof(Counter)) == null);
            result += " " + ScriptOutcome.Of(() => ZorvoEngine.Object.FindObjectOfType(typeof(string)));
            return result;
        }

        public static string Tags(GameObject untaggedName)
        {
            GameObject first = new GameObject("first");
            GameObject second = new GameObject("second");
            Counter counter = second.AddComponent<Counter>();
            first.tag = "Player";
            counter.tag = "Player";
            MathCheck.True(second.tag == "Player" && counter.tag == "Player", "tags read back");
            MathCheck.True(first.CompareTag("Player") && counter.CompareTag("Player") && !first.CompareTag("Finish"),
                           "CompareTag");
            MathCheck.True(GameObject.FindWithTag("Player") == first, "the first tagged game object");
            MathCheck.True(GameObject.FindGameObjectWithTag("Untagged") == null, "Untagged finds nothing");
            GameObject[] both = GameObject.FindGameObjectsWithTag("Player");
            second.active = false;
            GameObject[] activeOnly = GameObject.FindGameObjectsWithTag("Player");
            MathCheck.True(both.Length == 2 && both[0] == first && both[1] == second, "both tagged, in order");
            MathCheck.True(activeOnly.Length == 1 && activeOnly[0] == first, "inactive ones are not found");
            MathCheck.True(both.Length == 2, "each call returns its own array");

            GameObject doomed = new GameObject("doomed");
            ZorvoEngine.Object.DestroyImmediate(doomed);
            string result = ScriptOutcome.Of(() => first.tag = "Nope") + "|" +
                            ScriptOutcome.Of(() => GameObject.FindGameObjectsWithTag("Nope")) + "|" +
                            ScriptOutcome.Of(() => doomed.CompareTag("Nope")) + "|" +
                            ScriptOutcome.Of(() => doomed.CompareTag("Player")) + "|" +
                            ScriptOutcome.Of(() => { string unused = untaggedName.tag; });
            ZorvoEngine.Object.DestroyImmediate(first);
            ZorvoEngine.Object.DestroyImmediate(second);
            return result;
        }

        // Messages along a parent with an active and an inactive child.
        public static void Messages()
        {
            GameObject parent = new GameObject("parent");
            GameObject child = new GameObject("child");
            GameObject sleeper = new GameObject("sleeper");
            child.transform.parent = parent.transform;
            sleeper.transform.parent = parent.transform;
            parent.AddComponent<MessageListener>().label = "parent";
            MessageListener childReceiver = child.AddComponent<MessageListener>();
            childReceiver.label = "child";
            child.AddComponent<MessageListener>().label = "child2";
            sleeper.AddComponent<MessageListener>().label = "sleeper";
            sleeper.active = false;
            childReceiver.enabled = false;

            child.SendMessage("Ping", 1);
            child.SendMessage("Ping", 2, SendMessageOptions.DontRequireReceiver);
            childReceiver.SendMessageUpwards("Ping", 3);
            parent.BroadcastMessage("Hello");
            parent.SendMessage("Missing");
            childReceiver.SendMessage("Missing", SendMessageOptions.RequireReceiver);
            sleeper.SendMessage("Hello");
            ZorvoEngine.Object.DestroyImmediate(parent);
        }

        // A listener labelled as its new game object, a child of parent unless that is null.
        static MessageListener Listener(string label, Component parent)
        {
            GameObject holder = new GameObject(label);
            if (parent != null)
                holder.transform.parent = parent.transform;
            MessageListener listener = holder.AddComponent<MessageListener>();
            listener.label = label;
            return listener;
        }

        // Every message form and the tag of a component, each call's receivers apart.
        public static string ComponentMembersActOnTheGameObject()
        {
            MessageListener parent = Listener("parent", null);
            MessageListener sender = Listener("child", parent);
            Listener("grandchild", sender);

            Action[] calls = {
                () => sender.SendMessage("Ping", 1, SendMessageOptions.DontRequireReceiver),
                () => sender.SendMessage("Ping", 2),
                () => sender.SendMessage("Hello"),
                () => sender.SendMessage("Hello", SendMessageOptions.DontRequireReceiver),
                () => sender.SendMessageUpwards("Ping", 3, SendMessageOptions.DontRequireReceiver),
                () => sender.SendMessageUpwards("Ping", 4),
                () => sender.SendMessageUpwards("Hello"),
                () => sender.SendMessageUpwards("Hello", SendMessageOptions.DontRequireReceiver),
                () => sender.BroadcastMessage("Ping", 5, SendMessageOptions.DontRequireReceiver),
                () => sender.BroadcastMessage("Ping", 6),
                () => sender.BroadcastMessage("Hello"),
                () => sender.BroadcastMessage("Hello", SendMessageOptions.DontRequireReceiver),
            };
            List<string> received = new List<string>();
            foreach (Action call in calls)
            {
                call();
                received.Add(Trace.Take());
            }

            string before = sender.tag;
            sender.tag = "Player";
            received.Add(before + " " + sender.gameObject.tag + " " + sender.tag + " " + parent.gameObject.tag);
            ZorvoEngine.Object.DestroyImmediate(parent.gameObject);
            return string.Join("|", received.ToArray());
        }

        public static string ComponentQueries()
        {
            GameObject root = new GameObject("root", typeof(Counter), typeof(MarkedCounter));
            GameObject off = new GameObject("off", typeof(Counter));
            GameObject deep = new GameObject("deep", typeof(MarkedCounter));
            off.transform.parent = root.transform;
            deep.transform.parent = off.transform;
            off.active = false;

            Component[] own = root.GetComponents(typeof(Counter));
            MathCheck.True(own.GetType() == typeof(Component[]), "untyped results are Component arrays");
            MathCheck.True(own.Length == 2 && own[0] is Counter && own[1] is MarkedCounter, "derived scripts match");
            Counter[] typed = root.GetComponents<Counter>();
            MathCheck.True(typed.GetType() == typeof(Counter[]) && typed.Length == 2, "typed results");
            MathCheck.True(root.transform.GetComponents<MarkedCounter>().Length == 1, "Component.GetComponents<T>");
            MathCheck.True(root.transform.GetComponents(typeof(Transform)).Length == 1, "Component.GetComponents");
            MathCheck.True(off.GetComponents<Counter>().Length == 1, "an inactive game object's own components");

            string counts = root.GetComponentsInChildren(typeof(Counter)).Length + " " +
                            root.GetComponentsInChildren<Counter>(true).Length + " " +
                            root.transform.GetComponentsInChildren<MarkedCounter>().Length + " " +
                            root.GetComponentsInChildren(typeof(IMarked)).Length;
            MathCheck.True(off.GetComponentInChildren<MarkedCounter>() == deep.GetComponent<MarkedCounter>(),
                           "an inactive game object's active child is searched");
            MathCheck.True(off.GetComponentInChildren(typeof(Counter)) == deep.GetComponent<Counter>(),
                           "the inactive game object's own counter is skipped");
            MathCheck.True(root.GetComponent("Transform") == root.transform, "by engine class name");
            MathCheck.True(root.GetComponent("MarkedCounter") == root.GetComponent<MarkedCounter>(), "by script name");
            MathCheck.True(root.transform.GetComponent("Counter") == root.GetComponent<Counter>(), "Component.GetComponent by name");
            MathCheck.True(root.GetComponent("NoSuchThing") == null, "unknown names find nothing");
            MathCheck.True(root.GetComponent<UnusedScript>() == null, "a script class nobody uses finds nothing");

            GameObject host = new GameObject("host");
            Component byName = host.AddComponent("MessageListener");
            MathCheck.True(byName is MessageListener && byName.gameObject == host, "AddComponent by script name");
            MathCheck.True(host.AddComponent("ZorvoEngine.Transform") == null, "a second transform is refused");
            MathCheck.True(!host.isStatic && !host.isStaticBatchable, "never static");
            host.isStatic = true;
            MathCheck.True(!host.isStatic, "setting isStatic changes nothing");
            ZorvoEngine.Object.DestroyImmediate(root);
            ZorvoEngine.Object.DestroyImmediate(host);
            return counts;
        }

        public static string ConstructWithComponents()
        {
            GameObject made = new GameObject("made", typeof(Counter), typeof(Transform), typeof(MessageListener));
            string result = "";
            foreach (Component c in made.GetComponents(typeof(Component)))
                result += c.GetType().Name + " ";
            ZorvoEngine.Object.DestroyImmediate(made);
            return result;
        }

        // The component classes in order, then the Awake trace.
        public static string AddWithRequirements()
        {
            GameObject host = new GameObject("needs");
            Trace.Take();
            host.AddComponent<NeedsCounterAndReceiver>();
            string result = "";
            foreach (Component c in host.GetComponents(typeof(Component)))
                result += c.GetType().Name + " ";
            result += "|" + Trace.Take();
            ZorvoEngine.Object.DestroyImmediate(host);
            return result;
        }

        public static string ActivateRecursively()
        {
            GameObject root = new GameObject("root");
            GameObject child = new GameObject("child");
            child.transform.parent = root.transform;
            root.SetActiveRecursively(false);
            string off = root.active + " " + child.active;
            root.SetActiveRecursively(true);
            string on = root.active + " " + child.active;
            ZorvoEngine.Object.DestroyImmediate(root);
            return off + " " + on;
        }

        public static string FindByPath()
        {
            GameObject root = new GameObject("pathRoot");
            GameObject child = new GameObject("pathChild");
            child.transform.parent = root.transform;
            string result = (GameObject.Find("pathRoot/pathChild") == child) + " " + (GameObject.Find("/pathRoot") == root) +
                            " " + (GameObject.Find("/pathChild") == null) + " " + (GameObject.Find("nowhere") == null);
            ZorvoEngine.Object.DestroyImmediate(root);
            return result;
        }

        // A component handle whose engine component has no game object.
        public static string DetachedComponent(Transform loose)
        {
            return (loose.gameObject == null) + " " + loose.active + "|" + ScriptOutcome.Of(() => { string unused = loose.tag; }) +
                   "|" + ScriptOutcome.Of(() => { Transform unused = loose.transform; }) + "|" +
                   ScriptOutcome.Of(() => loose.SendMessage("Hello"));
        }

        public static string ScriptableObjects()
        {
            Settings made = ScriptableObject.CreateInstance<Settings>();
            MathCheck.True(made != null && made.level == 3, "CreateInstance<T> gives a live, initialised object");
            Settings byName = (Settings)ScriptableObject.CreateInstance("Settings");
            MathCheck.True(byName != null && byName != made, "CreateInstance by name gives another object");
            made.SetDirty();
            string awakes = Trace.Take();
            MathCheck.True(ZorvoEngine.Object.FindObjectsOfType(typeof(Settings)).Length == 2,
                           "scriptable objects count as scene objects");
            Settings byNew = new Settings();
            ZorvoEngine.Object sameObject = byNew;
            MathCheck.True(byNew != null && byNew == sameObject && byNew.GetInstanceID() != 0, "new gives a live object");
            string result = awakes + "|" + Trace.Take() + "|" + (ScriptableObject.CreateInstance("Counter") == null) + " " +
                            (ScriptableObject.CreateInstance("Nobody") == null) + " " +
                            (ScriptableObject.CreateInstance((Type)null) == null);
            ZorvoEngine.Object.DestroyImmediate(made);
            ZorvoEngine.Object.DestroyImmediate(byName);
            ZorvoEngine.Object.DestroyImmediate(byNew);
            return result + "|" + ScriptOutcome.Of(() => made.SetDirty());
        }

        public static void StopAnimation(GameObject target)
        {
            target.StopAnimation();
        }

        public static void KeepOnLoad(ZorvoEngine.Object target)
        {
            ZorvoEngine.Object.DontDestroyOnLoad(target);
        }

        public static string BehaviourMadeWithNew()
        {
            Counter loose = new Counter();
            return (loose == null) + " " + ScriptOutcome.Of(() => { bool unused = loose.enabled; });
        }

        // Message and HResult of each constructor of the four exception classes.
        public static string Exceptions()
        {
            Exception inner = new Exception("inner");
            Exception[] made = {
                new ZorvoException(), new ZorvoException("m"), new ZorvoException("m", inner),
                new MissingComponentException(), new MissingComponentException("m"), new MissingComponentException("m", inner),
                new MissingReferenceException(), new MissingReferenceException("m"), new MissingReferenceException("m", inner),
                new UnassignedReferenceException(), new UnassignedReferenceException("m"),
                new UnassignedReferenceException("m", inner)
            };
            string result = "";
            foreach (Exception e in made)
                result += (result.Length > 0 ? "|" : "") + e.Message + "," + e.HResult.ToString("X8") + "," +
                          (e.InnerException == inner) + "," + (e is SystemException);
            return result;
        }
    }

    // A script class that no component uses.
    public class UnusedScript : MonoBehaviour
    {
    }
}
