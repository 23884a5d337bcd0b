using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using System.Text;

namespace ZorvoEngine
{
    // A web request: made with a URL (and a body and headers, or a form), it
    // downloads at once; scripts poll isDone or yield it from a coroutine and
    // then read the data. The engine download is released by Dispose or, at
    // the latest, by the finalizer.
    public sealed class WWW : IDisposable
    {
        // Written by the engine by position: the first field.
#pragma warning disable 0649
        internal IntPtr wwwPointer;
#pragma warning restore 0649

        private const string StatusKey = "STATUS";
        private const string HttpVersionPrefix = "HTTP/";

        public WWW(string url)
        {
            InitWWW(url, null, null);
        }

        public WWW(string url, WebForm form)
        {
            byte[] body = form.data;
            Hashtable formHeaders = form.headers;
            InitWWW(url, body, FlattenHeaders(formHeaders));
        }

        public WWW(string url, byte[] postData)
        {
            InitWWW(url, postData, null);
        }

        public WWW(string url, byte[] postData, Hashtable headers)
        {
            InitWWW(url, postData, FlattenHeaders(headers));
        }

        // A download through the asset-bundle cache for that version.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern WWW(string url, int version);

        ~WWW()
        {
            DestroyWWW(false);
        }

        public void Dispose()
        {
            DestroyWWW(true);
        }

        public static WWW LoadFromCacheOrDownload(string url, int version)
        {
            return new WWW(url, version);
        }

        // Does not wait: the texture holds the placeholder image until a later LoadImageIntoTexture.
        public static Texture2D GetTextureFromURL(string url)
        {
            return new WWW(url).texture;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void InitWWW(string url, byte[] postData, string[] iHeaders);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void DestroyWWW(bool cancel);

        private static string[] FlattenHeaders(Hashtable headers)
        {
            if (headers == null)
                return null;
            string[] flattened = new string[headers.Count * 2];
            int i = 0;
            IDictionaryEnumerator entries = headers.GetEnumerator();
            try
            {
                while (entries.MoveNext())
                {
                    flattened[i++] = entries.Key.ToString();
                    flattened[i++] = entries.Value.ToString();
                }
            }
            finally
            {
                IDisposable disposable = entries as IDisposable;
                if (disposable != null)
                    disposable.Dispose();
            }
            return flattened;
        }

        public extern bool isDone
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float progress
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern float uploadProgress
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern byte[] bytes
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern int size
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string error
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string url
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern string responseHeadersString
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern AudioClip oggVorbis
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        public extern AssetBundle assetBundle
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
        }

        // A new texture with the downloaded image, or the placeholder image while the download runs.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Texture2D GetTexture(bool markNonReadable);

        public Texture2D texture
        {
            get { return GetTexture(false); }
        }

        public Texture2D textureNonReadable
        {
            get { return GetTexture(true); }
        }

        // A new clip over the download, playable once it is done, or while it runs when stream is set.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AudioClip GetAudioClip(bool threeD, bool stream, AudioType audioType);

        public AudioClip GetAudioClip(bool threeD, bool stream)
        {
            return GetAudioClip(threeD, stream, AudioType.Unknown);
        }

        public AudioClip GetAudioClip(bool threeD)
        {
            return GetAudioClip(threeD, false);
        }

        public AudioClip audioClip
        {
            get { return GetAudioClip(true); }
        }

        // Decodes the downloaded image into tex; nothing while the download runs.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadImageIntoTexture(Texture2D tex);

        public extern ThreadPriority threadPriority
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void LoadZorvoWeb();

        // The data of a download that has already finished, else the empty string; does not wait.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string GetURL(string url);

        public Dictionary<string, string> responseHeaders
        {
            get
            {
                if (!isDone)
                    throw new ZorvoException("WWW is not finished downloading yet");
                return ParseHeaderText(responseHeadersString);
            }
        }

        public string text
        {
            get
            {
                if (!isDone)
                    throw new ZorvoException("WWW is not ready downloading yet");
                return GetTextEncoding().GetString(bytes);
            }
        }

        public string data
        {
            get { return text; }
        }

        // Header names in upper case; the first line is kept whole under
        // STATUS when it is an HTTP status line; a repeated header keeps its
        // last value.
        internal static Dictionary<string, string> ParseHeaderText(string text)
        {
            if (text == null)
                throw new ArgumentException("The response header text is null");
            Dictionary<string, string> result = new Dictionary<string, string>();
            using (StringReader reader = new StringReader(text))
            {
                bool firstLine = true;
                string line;
                while ((line = reader.ReadLine()) != null)
                {
                    if (firstLine)
                    {
                        firstLine = false;
                        if (line.StartsWith(HttpVersionPrefix))
                        {
                            result[StatusKey] = line;
                            continue;
                        }
                    }
                    int separator = line.IndexOf(": ");
                    if (separator == -1)
                        continue;
                    result[line.Substring(0, separator).ToUpper()] = line.Substring(separator + 2);
                }
            }
            return result;
        }

        // The response's charset when the class library knows it, else UTF-8.
        private Encoding GetTextEncoding()
        {
            string contentType;
            if (responseHeaders.TryGetValue("CONTENT-TYPE", out contentType))
            {
                int charset = contentType.IndexOf("charset", StringComparison.OrdinalIgnoreCase);
                if (charset != -1)
                {
                    int equals = contentType.IndexOf('=', charset);
                    if (equals != -1)
                    {
                        string name = contentType.Substring(equals + 1).Trim().Trim('\'', '"').Trim();
                        try
                        {
                            return Encoding.GetEncoding(name);
                        }
                        catch (Exception)
                        {
                            Debug.Log("Unsupported encoding: '" + name + "'");
                        }
                    }
                }
            }
            return Encoding.UTF8;
        }

        public static string EscapeURL(string s)
        {
            return EscapeURL(s, Encoding.UTF8);
        }

        public static string EscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s == "")
                return "";
            return WebTranscoder.UrlEncode(s, e);
        }

        public static string UnEscapeURL(string s)
        {
            return UnEscapeURL(s, Encoding.UTF8);
        }

        public static string UnEscapeURL(string s, Encoding e)
        {
            if (s == null)
                return null;
            if (s.IndexOf('%') == -1 && s.IndexOf('+') == -1)
                return s;
            return WebTranscoder.UrlDecode(s, e);
        }
    }
}
