using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;

namespace ZorvoEngine
{
    // Named text fields and binary parts of a web request, turned into a body
    // and its content-type header: multipart/form-data once any binary part
    // was added, application/x-www-form-urlencoded otherwise.
    public sealed class WebForm
    {
        private List<byte[]> formData;
        private List<string> fieldNames;
        private List<string> fileNames;
        private List<string> types;
        private byte[] boundary;
        private bool containsFiles;

        private static readonly byte[] PngSignature = { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A };

        public WebForm()
        {
            formData = new List<byte[]>();
            fieldNames = new List<string>();
            fileNames = new List<string>();
            types = new List<string>();
            boundary = new byte[40];
            for (int i = 0; i < boundary.Length; i++)
            {
                int c = Random.Range(48, 110);
                if (c > 57)
                    c += 7;
                if (c > 90)
                    c += 6;
                boundary[i] = (byte)c;
            }
            containsFiles = false;
        }

        public void AddField(string fieldName, string value)
        {
            AddField(fieldName, value, Encoding.UTF8);
        }

        public void AddField(string fieldName, string value, Encoding e)
        {
            byte[] bytes = e.GetBytes(value);
            fieldNames.Add(fieldName);
            fileNames.Add(null);
            formData.Add(bytes);
            types.Add("text/plain; charset=\"" + e.WebName + "\"");
        }

        public void AddField(string fieldName, int i)
        {
            AddField(fieldName, i.ToString());
        }

        public void AddBinaryData(string fieldName, byte[] contents)
        {
            AddBinaryData(fieldName, contents, null, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName)
        {
            AddBinaryData(fieldName, contents, fileName, null);
        }

        public void AddBinaryData(string fieldName, byte[] contents, string fileName, string mimeType)
        {
            bool isPng = contents.Length > 8 && StartsWithPngSignature(contents);
            containsFiles = true;
            if (fileName == null)
                fileName = fieldName + (isPng ? ".png" : ".dat");
            if (mimeType == null)
                mimeType = isPng ? "image/png" : "application/octet-stream";
            fieldNames.Add(fieldName);
            fileNames.Add(fileName);
            formData.Add(contents);
            types.Add(mimeType);
        }

        public Hashtable headers
        {
            get
            {
                Hashtable table = new Hashtable();
                if (containsFiles)
                    table["Content-Type"] = "multipart/form-data; boundary=\"" + Encoding.UTF8.GetString(boundary) + "\"";
                else
                    table["Content-Type"] = "application/x-www-form-urlencoded";
                return table;
            }
        }

        public byte[] data
        {
            get { return containsFiles ? MultipartBody() : UrlEncodedBody(); }
        }

        private static bool StartsWithPngSignature(byte[] contents)
        {
            for (int i = 0; i < PngSignature.Length; i++)
            {
                if (contents[i] != PngSignature[i])
                    return false;
            }
            return true;
        }

        // Names that are not plain printable ASCII, or that could be taken for
        // an encoded word, become an RFC 2047 encoded word.
        private static string EncodeHeaderName(string name)
        {
            if (WebTranscoder.SevenBitClean(name, Encoding.UTF8) && name.IndexOf("=?") == -1)
                return name;
            return "=?" + Encoding.UTF8.HeaderName + "?Q?" + WebTranscoder.QpEncode(name, Encoding.UTF8) + "?=";
        }

        private byte[] MultipartBody()
        {
            byte[] lineBreak = Encoding.ASCII.GetBytes("\r\n");
            byte[] dashes = Encoding.ASCII.GetBytes("--");
            byte[] contentType = Encoding.ASCII.GetBytes("Content-Type: ");
            byte[] disposition = Encoding.ASCII.GetBytes("Content-disposition: form-data; name=\"");
            byte[] fileNameParameter = Encoding.ASCII.GetBytes("; filename=\"");
            byte[] quote = Encoding.ASCII.GetBytes("\"");
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; i++)
                {
                    Write(stream, lineBreak);
                    Write(stream, dashes);
                    Write(stream, boundary);
                    Write(stream, lineBreak);
                    Write(stream, contentType);
                    Write(stream, Encoding.UTF8.GetBytes(types[i]));
                    Write(stream, lineBreak);
                    Write(stream, disposition);
                    Write(stream, Encoding.UTF8.GetBytes(EncodeHeaderName(fieldNames[i])));
                    Write(stream, quote);
                    if (fileNames[i] != null)
                    {
                        Write(stream, fileNameParameter);
                        Write(stream, Encoding.UTF8.GetBytes(EncodeHeaderName(fileNames[i])));
                        Write(stream, quote);
                    }
                    Write(stream, lineBreak);
                    Write(stream, lineBreak);
                    Write(stream, formData[i]);
                }
                Write(stream, lineBreak);
                Write(stream, dashes);
                Write(stream, boundary);
                Write(stream, dashes);
                Write(stream, lineBreak);
                return stream.ToArray();
            }
        }

        private byte[] UrlEncodedBody()
        {
            byte[] ampersand = Encoding.ASCII.GetBytes("&");
            byte[] equals = Encoding.ASCII.GetBytes("=");
            using (MemoryStream stream = new MemoryStream(1024))
            {
                for (int i = 0; i < formData.Count; i++)
                {
                    if (i > 0)
                        Write(stream, ampersand);
                    Write(stream, WebTranscoder.UrlEncode(Encoding.UTF8.GetBytes(fieldNames[i])));
                    Write(stream, equals);
                    Write(stream, WebTranscoder.UrlEncode(formData[i]));
                }
                return stream.ToArray();
            }
        }

        private static void Write(MemoryStream stream, byte[] bytes)
        {
            stream.Write(bytes, 0, bytes.Length);
        }
    }
}
