using System;
using System.Runtime.Serialization;

namespace ZorvoEngine
{
    // A serialized reference a script never assigned. Nothing in the engine raises it.
    [Serializable]
    public class UnassignedReferenceException : SystemException
    {
        public UnassignedReferenceException() : base(ZorvoException.DefaultMessage)
        {
            HResult = ZorvoException.Result;
        }

        public UnassignedReferenceException(string message) : base(message)
        {
            HResult = ZorvoException.Result;
        }

        public UnassignedReferenceException(string message, Exception innerException) : base(message, innerException)
        {
            HResult = ZorvoException.Result;
        }

        protected UnassignedReferenceException(SerializationInfo info, StreamingContext context) : base(info, context)
        {
        }
    }
}
