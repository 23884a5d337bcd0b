using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The handle of an engine coroutine; another coroutine yields it to wait for it.
    public sealed class Coroutine : YieldInstruction
    {
        // Read and written by the engine by position: the first field.
#pragma warning disable 0649
        internal IntPtr m_NativeCoroutine;
#pragma warning restore 0649

        public Coroutine()
        {
        }

        ~Coroutine()
        {
            ReleaseCoroutine();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void ReleaseCoroutine();
    }
}
