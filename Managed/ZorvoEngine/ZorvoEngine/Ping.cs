using System;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // An ICMP echo to an address, run by the engine on its ping thread; scripts
    // poll isDone and then read the round-trip time.
    public sealed class Ping
    {
        // The engine's ping record, zero once destroyed.
#pragma warning disable 0649
        internal IntPtr m_Ptr;
#pragma warning restore 0649

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Ping(string address);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void DestroyPing();

        ~Ping()
        {
            DestroyPing();
        }

        public extern bool isDone
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int time
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string ip
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }
    }
}
