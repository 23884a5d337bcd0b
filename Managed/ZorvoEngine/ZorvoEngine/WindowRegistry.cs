using System.Collections;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // The windows of one GUI by ID.
    internal sealed class WindowRegistry
    {
        public Hashtable windows = new Hashtable();

        public static WindowRegistry currentRegistry = new WindowRegistry();
        private static Dictionary<int, WindowRegistry> s_EditorRegistries;

        public static WindowRegistry ForEditorWindow(int instanceID)
        {
            if (s_EditorRegistries == null)
                s_EditorRegistries = new Dictionary<int, WindowRegistry>();
            WindowRegistry registry;
            if (!s_EditorRegistries.TryGetValue(instanceID, out registry))
            {
                registry = new WindowRegistry();
                s_EditorRegistries[instanceID] = registry;
            }
            return registry;
        }

        public WindowRecord Find(int id)
        {
            return (WindowRecord)windows[id];
        }

        public WindowRecord Get(int id)
        {
            WindowRecord record = Find(id);
            if (record == null)
                Debug.LogError("There is no GUI window with ID " + id);
            return record;
        }

        public List<WindowRecord> GetSortedWindows()
        {
            List<WindowRecord> sorted = new List<WindowRecord>();
            foreach (WindowRecord record in windows.Values)
                sorted.Add(record);
            sorted.Sort((a, b) => a.CompareTo(b));
            return sorted;
        }
    }
}
