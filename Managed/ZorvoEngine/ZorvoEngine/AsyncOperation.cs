using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // The handle of one engine operation (a level load, a user-authorization
    // request, an asset-bundle request). It owns one reference of the engine
    // operation, released once, by the finalizer.
    public class AsyncOperation : YieldInstruction
    {
        // Written by the engine by position: the first field. Zero in a handle a script made itself.
#pragma warning disable 0649
        internal IntPtr operationPointer;
#pragma warning restore 0649

        public AsyncOperation()
        {
        }

        ~AsyncOperation()
        {
            InternalDestroy();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InternalDestroy();

        public extern bool isDone
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float progress
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int priority
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
