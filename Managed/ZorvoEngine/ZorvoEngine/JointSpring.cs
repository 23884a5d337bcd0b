using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // A spring towards a rest position: an angle in degrees for a hinge, a distance for a wheel's suspension.
    [StructLayout(LayoutKind.Sequential)]
    public struct JointSpring
    {
        public float spring;
        public float damper;
        public float targetPosition;
    }
}
