using System;
using System.Collections.Generic;
using System.Reflection;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class WWWTests
    {
        private static Dictionary<string, string> Parse(string text)
        {
            MethodInfo parse = typeof(WWW).GetMethod("ParseHeaderText", BindingFlags.Static | BindingFlags.NonPublic);
            try
            {
                return (Dictionary<string, string>)parse.Invoke(null, new object[] { text });
            }
            catch (TargetInvocationException e)
            {
                throw e.InnerException;
            }
        }

        public static void HeaderNamesAreUpperCaseAndTheLastValueWins()
        {
            Dictionary<string, string> headers = Parse("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\ncontent-type: text/html\nX-A: 1: 2\r\nBroken:nospace\r\n");
            MathCheck.Equal("HTTP/1.1 200 OK", headers["STATUS"], "status line");
            MathCheck.Equal("text/html", headers["CONTENT-TYPE"], "later line of the same name");
            MathCheck.Equal("1: 2", headers["X-A"], "value after the first separator");
            MathCheck.False(headers.ContainsKey("BROKEN:NOSPACE") || headers.ContainsKey("BROKEN"), "colon without space skipped");
            MathCheck.Equal(3, headers.Count, "entries");
        }

        public static void OnlyTheFirstLineCanBeTheStatusLine()
        {
            Dictionary<string, string> headers = Parse("Server: x\r\nHTTP/1.1 404: Not Found\r\n");
            MathCheck.False(headers.ContainsKey("STATUS"), "no status");
            MathCheck.Equal("Not Found", headers["HTTP/1.1 404"], "second-place status line read as a header");
            MathCheck.Throws<ArgumentException>(() => Parse(null), "null text");
        }

        public static void EscapingLeavesPlainTextAlone()
        {
            MathCheck.Equal(null, WWW.EscapeURL(null), "null");
            MathCheck.Equal("", WWW.EscapeURL(""), "empty");
            MathCheck.Equal("a+b%26c", WWW.EscapeURL("a b&c"), "escaped");
            MathCheck.Equal(null, WWW.UnEscapeURL(null), "null back");
            MathCheck.Equal("a b", WWW.UnEscapeURL("a b"), "space without escapes unchanged");
            MathCheck.Equal("a b&c", WWW.UnEscapeURL("a+b%26c"), "plus and percent");
        }
    }
}
