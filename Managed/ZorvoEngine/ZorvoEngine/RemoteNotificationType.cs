using System;

namespace ZorvoEngine
{
    // What remote notifications may do, as flags.
    [Flags]
    public enum RemoteNotificationType
    {
        None = 0,
        Badge = 1,
        Sound = 2,
        Alert = 4
    }
}
