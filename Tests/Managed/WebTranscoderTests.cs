using System.Text;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class WebTranscoderTests
    {
        private static string Ascii(byte[] bytes) { return Encoding.ASCII.GetString(bytes); }

        public static void UrlEscapingUsesLowerCaseHexAndPlusForSpace()
        {
            MathCheck.Equal("%7f", Ascii(WebTranscoder.UrlEncode(new byte[] { 0x7F })), "0x7F");
            MathCheck.Equal("%c3", Ascii(WebTranscoder.UrlEncode(new byte[] { 0xC3 })), "0xC3");
            MathCheck.Equal("+", WebTranscoder.UrlEncode(" "), "space");
            MathCheck.Equal("a%3db%26c%25%2b%3f", WebTranscoder.UrlEncode("a=b&c%+?"), "reserved characters");
            MathCheck.Equal("%c3%a9t%c3%a9", WebTranscoder.UrlEncode("été"), "UTF-8 by default");
            MathCheck.Equal("%e9t%e9", WebTranscoder.UrlEncode("été", Encoding.GetEncoding("iso-8859-1")), "the caller's encoding");
        }

        public static void QuotedPrintableUsesUpperCaseHexAndUnderscoreForSpace()
        {
            MathCheck.Equal("_", WebTranscoder.QpEncode(" "), "space");
            MathCheck.Equal("=C3", Ascii(WebTranscoder.QpEncode(new byte[] { 0xC3 })), "0xC3");
            MathCheck.Equal("a=3Fb=5F=3D", WebTranscoder.QpEncode("a?b_="), "delimiters of an encoded word");
        }

        public static void DecodingAcceptsBothCasesAndNeverFails()
        {
            string[][] cases = {
                // input, URL-decoded
                new string[] { "%41", "A" }, new string[] { "%4a%4A", "JJ" }, new string[] { "a+b", "a b" },
                new string[] { "50%4", "50%4" }, new string[] { "50%", "50%" }, new string[] { "%4g", "?" },
                new string[] { "%c3%a9", "é" }, new string[] { "%+41", "?1" },
            };
            foreach (string[] c in cases)
                MathCheck.Equal(c[1], WebTranscoder.UrlDecode(c[0]), "UrlDecode " + c[0]);
            MathCheck.Equal("a b", WebTranscoder.QpDecode("a_b"), "QpDecode underscore");
            MathCheck.Equal("a=b?", WebTranscoder.QpDecode(WebTranscoder.QpEncode("a=b?")), "QP round trip");
            string text = "x=1&y=a b+c%/é";
            MathCheck.Equal(text, WebTranscoder.UrlDecode(WebTranscoder.UrlEncode(text)), "URL round trip");
        }

        public static void SevenBitCleanMeansPrintableAscii()
        {
            MathCheck.False(WebTranscoder.SevenBitClean("a\tb"), "tab");
            MathCheck.True(WebTranscoder.SevenBitClean(""), "empty");
            MathCheck.True(WebTranscoder.SevenBitClean("plain ~ text"), "printable");
            MathCheck.False(WebTranscoder.SevenBitClean("é"), "non-ASCII");
            MathCheck.False(WebTranscoder.SevenBitClean(new byte[] { 127 }), "DEL");
        }

        public static void NullInputsRaise()
        {
            MathCheck.Throws<System.ArgumentNullException>(() => WebTranscoder.UrlEncode((string)null), "null string");
            MathCheck.Throws<System.NullReferenceException>(() => WebTranscoder.UrlEncode((byte[])null), "null bytes");
        }
    }
}
