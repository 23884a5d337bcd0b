using System;
using System.Collections;
using System.Text;
using ZorvoEngine;

namespace ZorvoTests
{
    // Downloads made from script for the host, which drives the transfers and
    // then asks what the script sees.
    public static class WWWScenarios
    {
        public static WWW Get(string url)
        {
            return new WWW(url);
        }

        public static WWW PostForm(string url)
        {
            WebForm form = new WebForm();
            form.AddField("greeting", "hello world");
            form.AddField("n", 7);
            return new WWW(url, form);
        }

        public static WWW PostWithHeaders(string url)
        {
            Hashtable headers = new Hashtable();
            headers["X-Tag"] = 42;
            return new WWW(url, Encoding.ASCII.GetBytes("raw body"), headers);
        }

        public static bool IsDone(WWW www)
        {
            return www.isDone;
        }

        // "text|size|bytes|error|content type" as the script reads them.
        public static string Describe(WWW www)
        {
            string contentType;
            if (!www.responseHeaders.TryGetValue("CONTENT-TYPE", out contentType))
                contentType = "<none>";
            return www.text + "|" + www.size + "|" + www.bytes.Length + "|" + (www.error ?? "<none>") + "|" + contentType;
        }

        // What an unfinished download gives: "size|bytes" and whether text and headers refuse.
        public static string DescribeUnfinished(WWW www)
        {
            string refusals = "";
            try { string t = www.text; refusals += "text given " + t; } catch (ZorvoException) { refusals += "text refused"; }
            try { www.responseHeaders.Clear(); refusals += ",headers given"; } catch (ZorvoException) { refusals += ",headers refused"; }
            return www.size + "|" + www.bytes.Length + "|" + refusals;
        }

        // "progress|upload|url|priority before and after setting it" of a finished download.
        public static string DescribeMembers(WWW www)
        {
            ZorvoEngine.ThreadPriority before = www.threadPriority;
            www.threadPriority = ZorvoEngine.ThreadPriority.High;
            return www.progress + "|" + www.uploadProgress + "|" + www.url + "|" + before + " " + www.threadPriority;
        }

        public static void LoadZorvoWeb(WWW www)
        {
            www.LoadZorvoWeb();
        }

        public static string GetURL(string url)
        {
            return WWW.GetURL(url);
        }

        // Dispose twice, then read isDone: the disposed error's message.
        public static string DisposeTwiceThenRead(WWW www)
        {
            www.Dispose();
            www.Dispose();
            try
            {
                bool done = www.isDone;
                return "read " + done;
            }
            catch (NullReferenceException e)
            {
                return e.Message;
            }
        }

        // The texture www.texture gives, or null.
        public static Texture2D TextureOf(WWW www)
        {
            return www.texture;
        }

        // The size of a new 2 x 2 texture after LoadImageIntoTexture.
        public static string LoadIntoNewTexture(WWW www)
        {
            Texture2D texture = new Texture2D(2, 2);
            www.LoadImageIntoTexture(texture);
            return texture.width + "x" + texture.height;
        }

        // Reads a pixel of the screen into the texture: "read" or the message of the refusal.
        public static string ReadScreenInto(Texture2D texture)
        {
            try
            {
                texture.ReadPixels(new Rect(0, 0, 1, 1), 0, 0, false);
                return "read";
            }
            catch (System.Security.SecurityException e)
            {
                return e.Message;
            }
        }
    }
}
