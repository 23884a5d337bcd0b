using System;
using System.Text;
using ZorvoEngine;

namespace ZorvoTests
{
    public static class WebFormTests
    {
        private static readonly byte[] Png = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };

        private static string Body(WebForm form) { return Encoding.UTF8.GetString(form.data); }

        private static string Boundary(WebForm form)
        {
            string header = (string)form.headers["Content-Type"];
            const string prefix = "multipart/form-data; boundary=\"";
            MathCheck.True(header.StartsWith(prefix) && header.EndsWith("\""), "multipart header " + header);
            return header.Substring(prefix.Length, header.Length - prefix.Length - 1);
        }

        public static void TextFieldsMakeAUrlEncodedBody()
        {
            WebForm form = new WebForm();
            MathCheck.Equal("", Body(form), "an empty form");
            form.AddField("a", "b");
            MathCheck.Equal("a=b", Body(form), "one field");
            MathCheck.Equal("application/x-www-form-urlencoded", form.headers["Content-Type"], "header");
            MathCheck.Equal(1, form.headers.Count, "one header");
            form.AddField("name", "x y\u00e9");
            form.AddField("n", 42);
            MathCheck.Equal("a=b&name=x+y%c3%a9&n=42", Body(form), "fields in order");

            WebForm latin = new WebForm();
            latin.AddField("k\u00e9", "\u00e9", Encoding.GetEncoding("iso-8859-1"));
            MathCheck.Equal("k%c3%a9=%e9", Body(latin), "names in UTF-8, values in their own encoding");
        }

        public static void BinaryPartsMakeAMultipartBody()
        {
            WebForm form = new WebForm();
            form.AddField("title", "hello");
            form.AddBinaryData("file", new byte[] { 1, 2, 3 });
            string boundary = Boundary(form);
            string expected =
                "\r\n--" + boundary + "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n" +
                "Content-disposition: form-data; name=\"title\"\r\n\r\nhello" +
                "\r\n--" + boundary + "\r\nContent-Type: application/octet-stream\r\n" +
                "Content-disposition: form-data; name=\"file\"; filename=\"file.dat\"\r\n\r\n\u0001\u0002\u0003" +
                "\r\n--" + boundary + "--\r\n";
            MathCheck.Equal(expected, Body(form), "multipart body");
        }

        public static void PngContentsNeedMoreThanTheSignature()
        {
            byte[] image = new byte[9];
            Array.Copy(Png, image, 8);
            WebForm form = new WebForm();
            form.AddBinaryData("shot", image);
            form.AddBinaryData("short", (byte[])Png.Clone());
            form.AddBinaryData("named", new byte[] { 0 }, "n.bin", "x/y");
            string body = Body(form);
            MathCheck.True(body.Contains("Content-Type: image/png\r\nContent-disposition: form-data; name=\"shot\"; filename=\"shot.png\""), "PNG part: " + body);
            MathCheck.True(body.Contains("Content-Type: application/octet-stream\r\nContent-disposition: form-data; name=\"short\"; filename=\"short.dat\""), "8 signature bytes are not PNG");
            MathCheck.True(body.Contains("Content-Type: x/y\r\nContent-disposition: form-data; name=\"named\"; filename=\"n.bin\""), "given name and type");
        }

        public static void NonAsciiNamesBecomeEncodedWords()
        {
            WebForm form = new WebForm();
            form.AddBinaryData("f\u00e9 x", new byte[] { 7 }, "a=?b");
            string body = Body(form);
            MathCheck.True(body.Contains("name=\"=?utf-8?Q?f=C3=A9_x?=\"; filename=\"=?utf-8?Q?a=3D=3Fb?=\""), "encoded words: " + body);
        }

        public static void BoundariesAreFortyAlphanumericsAndDiffer()
        {
            WebForm first = new WebForm();
            WebForm second = new WebForm();
            first.AddBinaryData("a", new byte[0]);
            second.AddBinaryData("a", new byte[0]);
            string a = Boundary(first);
            string b = Boundary(second);
            MathCheck.Equal(40, a.Length, "length");
            foreach (char c in a + b)
                MathCheck.True(char.IsLetterOrDigit(c) && c < 128, "alphanumeric " + c);
            MathCheck.True(a != b, "two forms, two boundaries");
        }

        public static void BadArgumentsAddNothing()
        {
            WebForm form = new WebForm();
            MathCheck.Throws<NullReferenceException>(() => form.AddBinaryData("a", null), "null contents");
            MathCheck.Throws<ArgumentNullException>(() => form.AddField("a", null), "null value");
            MathCheck.Equal("", Body(form), "nothing added");
            MathCheck.Equal("application/x-www-form-urlencoded", form.headers["Content-Type"], "still url-encoded");
        }
    }
}
