using System;
using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // Equality and hashing are the runtime's field-by-field defaults.
    [StructLayout(LayoutKind.Sequential)]
    public struct Color32
    {
        public byte r;
        public byte g;
        public byte b;
        public byte a;

        public Color32(byte r, byte g, byte b, byte a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        public static Color32 Lerp(Color32 a, Color32 b, float t)
        {
            t = Mathf.Clamp01(t);
            return new Color32(LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t), LerpChannel(a.a, b.a, t));
        }

        private static byte LerpChannel(byte from, byte to, float t)
        {
            int difference = to - from;
            return (byte)(from + difference * t);
        }

        private static byte ToByte(float channel)
        {
            return (byte)(Mathf.Clamp01(channel) * 255f);
        }

        public static implicit operator Color32(Color c)
        {
            return new Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
        }

        public static implicit operator Color(Color32 c)
        {
            return new Color(c.r / 255f, c.g / 255f, c.b / 255f, c.a / 255f);
        }

        public override string ToString()
        {
            return String.Format(Color.FormatOfTexts, r, g, b, a);
        }

        public string ToString(string format)
        {
            return String.Format(Color.FormatOfTexts, r.ToString(format), g.ToString(format), b.ToString(format), a.ToString(format));
        }
    }
}
