using System;

namespace ZorvoEngine
{
    // The preferences store refused a write; nothing was stored.
    public sealed class PlayerPrefsWriteException : Exception
    {
        public PlayerPrefsWriteException(string message) : base(message)
        {
        }
    }
}
