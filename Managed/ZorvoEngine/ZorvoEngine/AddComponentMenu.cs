using System;

namespace ZorvoEngine
{
    // Where a script is listed among the components; nothing in the player reads it.
    [AttributeUsage(AttributeTargets.Class)]
    public sealed class AddComponentMenu : Attribute
    {
        private string m_AddComponentMenu;

        public AddComponentMenu(string menuName)
        {
            m_AddComponentMenu = menuName;
        }

        public string componentMenu
        {
            get { return m_AddComponentMenu; }
        }
    }
}
