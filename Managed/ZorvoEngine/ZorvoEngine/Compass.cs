using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The device's heading; Input.compass hands out the one instance.
    public class Compass
    {
        internal Compass()
        {
        }

        // Degrees, turned into the interface orientation.
        public extern float magneticHeading
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float trueHeading
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern Vector3 rawVector
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // Seconds since 1970-01-01 00:00 UTC of the last heading.
        public extern double timestamp
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // True once headings arrive; setting it true does nothing without heading hardware.
        public extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
