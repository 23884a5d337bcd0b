using System;
using System.IO;
using System.Text;

namespace ZorvoEngine
{
    // Byte-level escaping for web requests: URL escaping (percent escapes,
    // plus for space) and quoted-printable escaping (equals-sign escapes,
    // underscore for space) for encoded words in form headers. Encoders return
    // ASCII text; decoders read ASCII text and return the caller's encoding.
    public class WebTranscoder
    {
        private static byte[] ucHexChars = Encoding.ASCII.GetBytes("0123456789ABCDEF");
        private static byte[] lcHexChars = Encoding.ASCII.GetBytes("0123456789abcdef");
        private static byte urlEscapeChar = (byte)'%';
        private static byte urlSpace = (byte)'+';
        // The reserved characters of URLs, the escape sign and the characters unsafe in URLs.
        private static byte[] urlForbidden = Encoding.ASCII.GetBytes(":/?#[]@!$&'()*+,;=%\"<>\\^`");
        private static byte qpEscapeChar = (byte)'=';
        private static byte qpSpace = (byte)'_';
        // The encoded-word delimiters and the specials that end a header word.
        private static byte[] qpForbidden = Encoding.ASCII.GetBytes("=_?\"()<>@");

        public WebTranscoder()
        {
        }

        private static byte[] ASCIIBytes(string s) { return Encoding.ASCII.GetBytes(s); }
        private static string ASCIIText(byte[] bytes) { return Encoding.ASCII.GetString(bytes); }

        public static string UrlEncode(string s) { return UrlEncode(s, Encoding.UTF8); }
        public static string UrlEncode(string s, Encoding e) { return ASCIIText(UrlEncode(e.GetBytes(s))); }
        public static byte[] UrlEncode(byte[] bytes) { return Encode(bytes, urlEscapeChar, urlSpace, urlForbidden, false); }

        public static string QpEncode(string s) { return QpEncode(s, Encoding.UTF8); }
        public static string QpEncode(string s, Encoding e) { return ASCIIText(QpEncode(e.GetBytes(s))); }
        public static byte[] QpEncode(byte[] bytes) { return Encode(bytes, qpEscapeChar, qpSpace, qpForbidden, true); }

        public static string UrlDecode(string s) { return UrlDecode(s, Encoding.UTF8); }
        public static string UrlDecode(string s, Encoding e) { return e.GetString(UrlDecode(ASCIIBytes(s))); }
        public static byte[] UrlDecode(byte[] bytes) { return Decode(bytes, urlEscapeChar, urlSpace); }

        public static string QpDecode(string s) { return QpDecode(s, Encoding.UTF8); }
        public static string QpDecode(string s, Encoding e) { return e.GetString(QpDecode(ASCIIBytes(s))); }
        public static byte[] QpDecode(byte[] bytes) { return Decode(bytes, qpEscapeChar, qpSpace); }

        public static bool SevenBitClean(string s) { return SevenBitClean(s, Encoding.UTF8); }
        public static bool SevenBitClean(string s, Encoding e) { return SevenBitClean(e.GetBytes(s)); }

        public static bool SevenBitClean(byte[] bytes)
        {
            for (int i = 0; i < bytes.Length; i++)
            {
                if (bytes[i] < 32 || bytes[i] > 126)
                    return false;
            }
            return true;
        }

        public static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool upperCase)
        {
            using (MemoryStream stream = new MemoryStream(input.Length * 2))
            {
                for (int i = 0; i < input.Length; i++)
                {
                    byte b = input[i];
                    if (b == 32)
                    {
                        stream.WriteByte(space);
                    }
                    else if (b < 32 || b > 126 || ContainsByte(forbidden, b))
                    {
                        stream.WriteByte(escapeChar);
                        stream.Write(ByteToHex(b, upperCase ? ucHexChars : lcHexChars), 0, 2);
                    }
                    else
                    {
                        stream.WriteByte(b);
                    }
                }
                return stream.ToArray();
            }
        }

        public static byte[] Decode(byte[] input, byte escapeChar, byte space)
        {
            using (MemoryStream stream = new MemoryStream(input.Length))
            {
                for (int i = 0; i < input.Length; i++)
                {
                    if (input[i] == space)
                    {
                        stream.WriteByte(32);
                    }
                    else if (input[i] == escapeChar && i + 2 < input.Length)
                    {
                        stream.WriteByte(HexToByte(input, i + 1));
                        i += 2;
                    }
                    else
                    {
                        stream.WriteByte(input[i]);
                    }
                }
                return stream.ToArray();
            }
        }

        private static bool ContainsByte(byte[] set, byte b)
        {
            return Array.IndexOf(set, b) != -1;
        }

        private static byte[] ByteToHex(byte b, byte[] hexChars)
        {
            return new byte[] { hexChars[b >> 4], hexChars[b & 15] };
        }

        private static int HexDigit(byte digit)
        {
            if (digit >= '0' && digit <= '9')
                return digit - '0';
            if (digit >= 'A' && digit <= 'F')
                return digit - 'A' + 10;
            if (digit >= 'a' && digit <= 'f')
                return digit - 'a' + 10;
            return -1;
        }

        private static byte HexToByte(byte[] b, int offset)
        {
            int high = HexDigit(b[offset]);
            int low = HexDigit(b[offset + 1]);
            if (high < 0 || low < 0)
                return 63;
            return (byte)((high << 4) + low);
        }
    }
}
