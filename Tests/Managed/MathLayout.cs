using System;
using System.Runtime.InteropServices;

namespace ZorvoTests
{
    public static class MathLayout
    {
        // "size:offset,offset,..." of the named ZorvoEngine type and fields.
        public static string Describe(string typeName, string fieldNames)
        {
            Type type = typeof(ZorvoEngine.Vector3).Assembly.GetType("ZorvoEngine." + typeName, true);
            string text = Marshal.SizeOf(type) + ":";
            string[] fields = fieldNames.Split(',');
            for (int i = 0; i < fields.Length; i++)
                text += (i > 0 ? "," : "") + Marshal.OffsetOf(type, fields[i]).ToInt64();
            return text;
        }
    }
}
