using System;
using System.Collections;
using System.Runtime.CompilerServices;
using ZorvoEngine;

namespace ZorvoTests
{
    // Loops over one getter: the engine's Transform.position against an
    // internal call the benchmark host registers itself, which reads the
    // same position from the native transform it is handed.
    public static class CallPathLoops
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void PlainGetPosition(IntPtr transform, out Vector3 value);

        public static float SumEnginePositions(Transform transform, int count)
        {
            float sum = 0.0f;
            for (int i = 0; i < count; ++i)
                sum += transform.position.x;
            return sum;
        }

        public static float SumPlainPositions(IntPtr transform, int count)
        {
            float sum = 0.0f;
            for (int i = 0; i < count; ++i)
            {
                Vector3 value;
                PlainGetPosition(transform, out value);
                sum += value.x;
            }
            return sum;
        }
    }

    // The receiver of messages and the coroutine stepped by the benchmarks.
    public class CallPathTarget : MonoBehaviour
    {
        public int updates;
        public int steps;

        void Update() { ++updates; }

        public IEnumerator Steps()
        {
            while (true)
            {
                ++steps;
                yield return null;
            }
        }
    }
}
