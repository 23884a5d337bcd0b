using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // One GUI input event. The fields are the native input event record, in
    // its order and widths; the native side finds them by name.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        private int m_Type;
        private Vector2 m_MousePosition;
        private Vector2 m_Delta;
        private int m_Button;
        private int m_Modifiers;
        private float m_Pressure;
        private int m_ClickCount;
        private char m_Character;
        private short m_KeyCode;
        private IntPtr m_CommandName;

        private static Event s_Current;
        private static Dictionary<string, KeyRow> s_KeyNames;

        public Event()
        {
        }

        public Event(Event other)
        {
            if (other == null)
                throw new ArgumentException("Event to copy from is null.");
            CopyInternal(other, this);
        }

        ~Event()
        {
            if (m_CommandName != IntPtr.Zero)
                m_CommandName = ConvertStringToCString(m_CommandName, null);
        }

        public static Event current
        {
            get { return s_Current; }
            set { s_Current = value; }
        }

        public EventType rawType { get { return (EventType)m_Type; } }

        public EventType type
        {
            get
            {
                if (this != s_Current)
                    return (EventType)m_Type;
                if (!GUI.enabled)
                    return m_Type == 7 || m_Type == 8 || m_Type == 12 ? (EventType)m_Type : EventType.Ignore;
                if (GUIClip.enabled)
                    return (EventType)m_Type;
                return IsClickType(m_Type) ? EventType.Ignore : (EventType)m_Type;
            }
            set { m_Type = (int)value; }
        }

        public EventType GetTypeForControl(int controlID)
        {
            if (GUIUtility.hotControl == 0)
                return type;
            if (m_Type >= 7)
                return (EventType)m_Type;
            if (!GUI.enabled)
                return EventType.Ignore;
            if (GUIClip.enabled)
                return (EventType)m_Type;
            if (m_Type <= 3)
                return controlID == GUIUtility.hotControl ? (EventType)m_Type : EventType.Ignore;
            if (m_Type <= 6)
                return controlID == GUIUtility.hotControl || controlID == GUIUtility.keyboardControl
                    ? (EventType)m_Type
                    : EventType.Ignore;
            return (EventType)m_Type;
        }

        public Vector2 mousePosition { get { return m_MousePosition; } set { m_MousePosition = value; } }
        public Vector2 delta { get { return m_Delta; } set { m_Delta = value; } }
        public int button { get { return m_Button; } set { m_Button = value; } }
        public EventModifiers modifiers { get { return (EventModifiers)m_Modifiers; } set { m_Modifiers = (int)value; } }
        public float pressure { get { return m_Pressure; } set { m_Pressure = value; } }
        public int clickCount { get { return m_ClickCount; } set { m_ClickCount = value; } }
        public char character { get { return m_Character; } set { m_Character = value; } }
        public KeyCode keyCode { get { return (KeyCode)m_KeyCode; } set { m_KeyCode = (short)value; } }

        public string commandName
        {
            get { return ConvertCStringToString(m_CommandName); }
            set { m_CommandName = ConvertStringToCString(m_CommandName, value); }
        }

        public bool shift { get { return HasModifier(EventModifiers.Shift); } set { SetModifier(EventModifiers.Shift, value); } }
        public bool control { get { return HasModifier(EventModifiers.Control); } set { SetModifier(EventModifiers.Control, value); } }
        public bool alt { get { return HasModifier(EventModifiers.Alt); } set { SetModifier(EventModifiers.Alt, value); } }
        public bool command { get { return HasModifier(EventModifiers.Command); } set { SetModifier(EventModifiers.Command, value); } }
        public bool numeric { get { return HasModifier(EventModifiers.Numeric); } set { SetModifier(EventModifiers.Numeric, value); } }
        public bool capsLock { get { return HasModifier(EventModifiers.CapsLock); } set { SetModifier(EventModifiers.CapsLock, value); } }
        public bool functionKey { get { return HasModifier(EventModifiers.FunctionKey); } }

        public bool isKey
        {
            get
            {
                EventType filtered = type;
                return filtered == EventType.KeyDown || filtered == EventType.KeyUp;
            }
        }

        public bool isMouse
        {
            get
            {
                int filtered = (int)type;
                return filtered >= 0 && filtered <= 3;
            }
        }

        // No rays from GUI events on this platform.
        public Ray mouseRay
        {
            get { return new Ray(Vector3.up, Vector3.up); }
            set { }
        }

        public void Use()
        {
            m_Type = (int)EventType.Used;
        }

        public static Event KeyboardEvent(string key)
        {
            Event evt = new Event();
            evt.m_Type = (int)EventType.KeyDown;
            if (string.IsNullOrEmpty(key))
                return evt;
            int index = 0;
            for (; index < key.Length; ++index)
            {
                int bit = PrefixModifier(key[index]);
                if (bit == 0)
                    break;
                evt.m_Modifiers |= bit;
            }
            string rest = key.Substring(index).ToLowerInvariant();
            KeyRow row;
            if (KeyNames().TryGetValue(rest, out row))
            {
                evt.m_Character = row.character;
                evt.m_KeyCode = (short)row.keyCode;
                if (row.functionKey == 1)
                    evt.m_Modifiers |= (int)EventModifiers.FunctionKey;
                else if (row.functionKey == -1)
                    evt.m_Modifiers &= ~(int)EventModifiers.FunctionKey;
            }
            else if (rest.Length == 1)
            {
                evt.m_Character = rest[0];
                evt.m_KeyCode = (short)rest[0];
                if (evt.m_Modifiers != 0)
                    evt.m_Character = '\0';
            }
            else
            {
                try
                {
                    evt.m_KeyCode = (short)(KeyCode)Enum.Parse(typeof(KeyCode), rest, true);
                }
                catch (ArgumentException)
                {
                    Debug.LogError("Unable to find key name that matches '" + rest + "'");
                }
            }
            return evt;
        }

        public override int GetHashCode()
        {
            int hash = 1;
            if (isKey)
                hash = (ushort)m_KeyCode;
            if (isMouse)
                hash = m_MousePosition.GetHashCode();
            return (hash * 37) | m_Modifiers;
        }

        public override bool Equals(object obj)
        {
            if (obj == null || obj.GetType() != GetType())
                return false;
            if (ReferenceEquals(this, obj))
                return true;
            Event other = (Event)obj;
            if (type != other.type || m_Modifiers != other.m_Modifiers)
                return false;
            if (isKey)
                return m_KeyCode == other.m_KeyCode;
            if (isMouse)
                return m_MousePosition == other.m_MousePosition;
            return false;
        }

        public override string ToString()
        {
            if (isKey)
            {
                if (m_Character == '\0')
                    return string.Format("Event:{0}   KeyCode:{1}   Modifiers:{2}", type, keyCode, modifiers);
                return string.Format("Event:{0}   Character:{1}   Modifiers:{2}   KeyCode:{3}", type, (int)m_Character,
                    modifiers, keyCode);
            }
            if (isMouse)
                return string.Format("Event: {0}   Position: {1} Modifiers: {2}", type, m_MousePosition, modifiers);
            return "Event: " + type;
        }

        private bool HasModifier(EventModifiers bit)
        {
            return (m_Modifiers & (int)bit) != 0;
        }

        private void SetModifier(EventModifiers bit, bool on)
        {
            if (on)
                m_Modifiers |= (int)bit;
            else
                m_Modifiers &= ~(int)bit;
        }

        private static bool IsClickType(int storedType)
        {
            return storedType == 0 || storedType == 1 || storedType == 9 || storedType == 10;
        }

        private static int PrefixModifier(char prefix)
        {
            switch (prefix)
            {
                case '#': return (int)EventModifiers.Shift;
                case '^': return (int)EventModifiers.Control;
                case '&': return (int)EventModifiers.Alt;
                case '%': return (int)EventModifiers.Command;
                default: return 0;
            }
        }

        // functionKey: 1 sets the bit, -1 clears it, 0 leaves it.
        private struct KeyRow
        {
            public char character;
            public int keyCode;
            public int functionKey;

            public KeyRow(char character, int keyCode, int functionKey)
            {
                this.character = character;
                this.keyCode = keyCode;
                this.functionKey = functionKey;
            }
        }

        private static Dictionary<string, KeyRow> KeyNames()
        {
            if (s_KeyNames != null)
                return s_KeyNames;
            Dictionary<string, KeyRow> names = new Dictionary<string, KeyRow>();
            for (int digit = 0; digit <= 9; ++digit)
                names["[" + digit + "]"] = new KeyRow((char)('0' + digit), 256 + digit, 0);
            names["[.]"] = new KeyRow('.', 266, 0);
            names["[/]"] = new KeyRow('/', 267, 0);
            names["[-]"] = new KeyRow('-', 269, 0);
            names["[+]"] = new KeyRow('+', 270, 0);
            names["[=]"] = new KeyRow('=', 272, 0);
            names["[equals]"] = new KeyRow('=', 272, 0);
            names["[enter]"] = new KeyRow('\n', 271, 0);
            names["up"] = new KeyRow('\0', 273, 1);
            names["down"] = new KeyRow('\0', 274, 1);
            names["right"] = new KeyRow('\0', 275, 1);
            names["left"] = new KeyRow('\0', 276, 1);
            names["insert"] = new KeyRow('\0', 277, 1);
            names["home"] = new KeyRow('\0', 278, 1);
            names["end"] = new KeyRow('\0', 279, 1);
            names["pgup"] = new KeyRow('\0', 280, 1);
            names["page up"] = new KeyRow('\0', 280, 1);
            names["pgdown"] = new KeyRow('\0', 281, 1);
            names["page down"] = new KeyRow('\0', 281, 1);
            names["backspace"] = new KeyRow('\0', 8, 1);
            names["delete"] = new KeyRow('\0', 127, 1);
            names["tab"] = new KeyRow('\0', 9, 0);
            for (int function = 1; function <= 15; ++function)
                names["f" + function] = new KeyRow('\0', 281 + function, 1);
            names["escape"] = new KeyRow('\0', 27, 0);
            names["return"] = new KeyRow('\n', 13, -1);
            names["space"] = new KeyRow(' ', 32, -1);
            s_KeyNames = names;
            return names;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr ConvertStringToCString(IntPtr old, string text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string ConvertCStringToString(IntPtr text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void CopyInternal(object from, object to);
    }
}
