using System.Runtime.CompilerServices;

namespace ZorvoEngine
{
    // A text file of the project, as text or as its raw bytes.
    public class TextAsset : Object
    {
        protected TextAsset()
        {
        }

        // Up to the first zero byte; empty when the content is not valid UTF-8.
        public extern string text
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern byte[] bytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public override string ToString()
        {
            return text;
        }
    }
}
