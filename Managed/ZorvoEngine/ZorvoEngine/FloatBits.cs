using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // The bit pattern of a float as an int, without allocating; the math
    // types hash through it.
    [StructLayout(LayoutKind.Explicit)]
    internal struct FloatBits
    {
        [FieldOffset(0)] private float single;
        [FieldOffset(0)] private int integer;

        public static int Of(float value)
        {
            FloatBits bits = new FloatBits();
            bits.single = value;
            return bits.integer;
        }
    }
}
