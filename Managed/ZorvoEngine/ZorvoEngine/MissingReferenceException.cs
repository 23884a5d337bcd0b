using System;
using System.Runtime.Serialization;

namespace ZorvoEngine
{
    // A reference to an object that no longer exists. Nothing in the engine raises it.
    [Serializable]
    public class MissingReferenceException : SystemException
    {
        public MissingReferenceException() : base(ZorvoException.DefaultMessage)
        {
            HResult = ZorvoException.Result;
        }

        public MissingReferenceException(string message) : base(message)
        {
            HResult = ZorvoException.Result;
        }

        public MissingReferenceException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = ZorvoException.Result;
        }

        protected MissingReferenceException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
