using System;
using System.Runtime.Serialization;

namespace ZorvoEngine
{
    // Raised by the engine for scripting-API failures that are not null or argument errors.
    [Serializable]
    public class ZorvoException : SystemException
    {
        // Shared by the scripting API's other exceptions.
        internal const int Result = unchecked((int)0x80004003);
        internal const string DefaultMessage = "A Zorvo runtime error occurred!";

        public ZorvoException() : base(DefaultMessage)
        {
            HResult = Result;
        }

        public ZorvoException(string message) : base(message)
        {
            HResult = Result;
        }

        public ZorvoException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = Result;
        }

        protected ZorvoException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
