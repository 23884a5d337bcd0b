using ZorvoEngine;

// Makes the engine's skin class, which no script asset of the bundle names, by type, by new and by name,
// in that order, and reports what each way gave: a skin bound to a native object, or null.
public class EngineScriptableCreation : MonoBehaviour
{
    private void Start()
    {
        Report("by type", ScriptableObject.CreateInstance(typeof(GUISkin)));
        Report("by generic type", ScriptableObject.CreateInstance<GUISkin>());
        Report("by new", new GUISkin());
        Report("by name", ScriptableObject.CreateInstance("GUISkin"));
    }

    private static void Report(string way, ScriptableObject made)
    {
        if ((object)made == null)
        {
            Debug.Log(way + " gave null");
            return;
        }
        // The name lives on the native side: an object without one reads back nothing.
        bool bound = made != null;
        if (bound)
            made.name = way;
        Debug.Log(way + " gave " + made.GetType().Name + " bound " + bound + " named " + (bound ? made.name : "-"));
    }
}
