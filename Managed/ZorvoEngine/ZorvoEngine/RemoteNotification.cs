using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A push notification the application received; the engine keeps its
    // record behind notificationWrapper.
    public sealed class RemoteNotification
    {
        // Written by the engine by position: the first field.
#pragma warning disable 0649, 0169
        private IntPtr notificationWrapper;
#pragma warning restore 0649, 0169

        private RemoteNotification()
        {
        }

        ~RemoteNotification()
        {
            Destroy();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Destroy();

        public extern string alertBody
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public extern bool hasAction
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public extern int applicationIconBadgeNumber
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public extern string soundName
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }

        public extern IDictionary userInfo
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
        }
    }
}
