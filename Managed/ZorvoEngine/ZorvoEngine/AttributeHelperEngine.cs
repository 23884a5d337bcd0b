using System;
using System.Collections.Generic;

namespace ZorvoEngine
{
    // Attribute queries the engine calls by name on script classes.
    internal class AttributeHelperEngine
    {
        // Only the classes strictly below MonoBehaviour are examined, each for its own attributes.
        public static Type[] GetRequiredComponents(Type klass)
        {
            List<Type> list = null;
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                object[] attrs = klass.GetCustomAttributes(typeof(RequiredComponentAttribute), false);
                foreach (RequiredComponentAttribute a in attrs)
                {
                    if (list == null && attrs.Length == 1 && klass.BaseType == typeof(MonoBehaviour))
                        return new Type[] { a.m_Type0, a.m_Type1, a.m_Type2 };
                    if (list == null)
                        list = new List<Type>();
                    if (a.m_Type0 != null)
                        list.Add(a.m_Type0);
                    if (a.m_Type1 != null)
                        list.Add(a.m_Type1);
                    if (a.m_Type2 != null)
                        list.Add(a.m_Type2);
                }
                klass = klass.BaseType;
            }
            return list != null ? list.ToArray() : null;
        }

        public static bool CheckIsEditorScript(Type klass)
        {
            while (klass != null && klass != typeof(MonoBehaviour))
            {
                if (klass.GetCustomAttributes(typeof(EditorScriptAttribute), false).Length > 0)
                    return true;
                klass = klass.BaseType;
            }
            return false;
        }
    }
}
