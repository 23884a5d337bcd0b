using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace ZorvoEngine
{
    // Console output of scripts and class libraries, printed on the platform
    // console beside the engine's own lines. It bypasses the engine log, so
    // the log callback never sees it.
    public sealed class ZorvoLogWriter : TextWriter
    {
        public static void Init()
        {
            System.Console.SetOut(new ZorvoLogWriter());
        }

        public override Encoding Encoding
        {
            get { return Encoding.UTF8; }
        }

        public override void Write(char value)
        {
            WriteStringToZorvoLog(value.ToString());
        }

        public override void Write(string s)
        {
            WriteStringToZorvoLog(s);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void WriteStringToZorvoLog(string s);
    }
}
