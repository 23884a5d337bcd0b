using System;
using System.Runtime.Serialization;

namespace ZorvoEngine
{
    // A component a script asked for is not on the game object. Nothing in the engine raises it.
    [Serializable]
    public class MissingComponentException : SystemException
    {
        public MissingComponentException() : base(ZorvoException.DefaultMessage)
        {
            HResult = ZorvoException.Result;
        }

        public MissingComponentException(string message) : base(message)
        {
            HResult = ZorvoException.Result;
        }

        public MissingComponentException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = ZorvoException.Result;
        }

        protected MissingComponentException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
