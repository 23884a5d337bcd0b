using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace ZorvoEngine
{
    // A planned path: the polygons live in a native record, the corners are
    // computed on the first read after each planning.
    // Sequential, so that the native handle stays the first field.
    [StructLayout(LayoutKind.Sequential)]
    public sealed class NavMeshPath
    {
#pragma warning disable 0169, 0649
        private IntPtr nativePath;
#pragma warning restore 0169, 0649
        private Vector3[] cachedCorners;

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern NavMeshPath();

        ~NavMeshPath()
        {
            // The compiler runs the base finalizer in a finally step.
            DestroyNavMeshPath();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyNavMeshPath();

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Vector3[] CalculateCornersInternal();

        public Vector3[] corners
        {
            get { CalculateCorners(); return cachedCorners; }
        }

        public void CalculateCorners()
        {
            if (cachedCorners == null)
                cachedCorners = CalculateCornersInternal();
        }

        public void ClearCorners()
        {
            cachedCorners = null;
        }

        public extern NavMeshPathStatus status
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
