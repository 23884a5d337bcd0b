using System;

namespace ZorvoEngine
{
    // A method offered in a script's context menu; nothing in the player reads it.
    [AttributeUsage(AttributeTargets.Method)]
    public sealed class ContextMenu : Attribute
    {
        private string m_ItemName;

        public ContextMenu(string name)
        {
            m_ItemName = name;
        }

        public string menuItem
        {
            get { return m_ItemName; }
        }
    }
}
