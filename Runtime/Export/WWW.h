#pragma once

// A web download: one reference-counted object per request, shared by the
// script wrapper, a coroutine waiting on it, an audio clip streaming from it
// and asset bundles made from it. When the bytes turn out to be a web-stream
// container, a stream is attached and fed while the transfer runs.

#include <cstdint>
#include <map>
#include <string>

#include "Runtime/GameCode/CallDelayed.h"

class AudioClip;
class ZorvoWebStream;

class WWW
{
public:
    using HeaderMap = std::map<std::string, std::string>;

    enum Type
    {
        kPlainDownload = 1,
        kCachedDownload = 2
    };
    static constexpr int kSecurityPolicyAllowed = 1;

    WWW(bool cached, int cacheVersion);
    // Releases the stream.
    virtual ~WWW();
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    using Creator = WWW* (*)(const char* url, const uint8_t* postData, int postLength, const HeaderMap& headers,
                             bool cached, int cacheVersion);

    // A new download for the URL, with a count of 0: the creator retains it.
    // No POST body when postData is null or postLength is 0 or below. It is
    // the installed creator's; with none, a download already done with an
    // error, so that callers always have one to hold and wait on.
    static WWW* Create(const char* url, const uint8_t* postData, int postLength, const HeaderMap& headers,
                       bool cached, int cacheVersion);
    // The platform's downloads, installed at start-up; null removes them.
    static void SetCreatorFunction(Creator creator);

    // Both return the new count; the release that brings it below 1 deletes the download.
    virtual int Retain() = 0;
    virtual int Release() = 0;

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual int GetSize() = 0;
    virtual int GetPartialSize() = 0;
    // Seconds until completion.
    virtual double GetETA() = 0;
    // Brackets reads of the partial data while another party appends to it.
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    // The transfer, and the stream's decompression when there is a stream, has ended.
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // Null while there is no error.
    virtual const char* GetError() = 0;
    virtual const char* GetUrl() = 0;
    virtual std::string GetResponseHeaders() { return m_ResponseHeaders; }
    // The data may be read without waiting.
    virtual bool HasDownloadFinished() = 0;
    virtual void BlockUntilDone() = 0;
    // Anything but kSecurityPolicyAllowed makes the scripting API refuse the data.
    virtual int GetSecurityPolicy() { return kSecurityPolicyAllowed; }
    virtual int GetType() = 0;
    virtual ZorvoWebStream* GetWebStream() { return m_WebStream; }
    // Applied to the stream's decompression thread now, or when the stream is made.
    virtual void SetThreadPriority(int priority);

    int GetThreadPriority() const { return m_ThreadPriority; }
    bool IsCached() const { return m_Cached; }
    int GetCacheVersion() const { return m_CacheVersion; }
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip) { m_AudioClip = clip; }

    // The platform download calls this after every received chunk (false) and
    // once when the transfer has ended (true).
    void FeedWebStream(bool done);

    // Calls callback(object, userData) in the update pass of the first frame
    // after this one in which the download is done, then cleanup(userData).
    // The cleanup also runs when the call is dropped unfired.
    static void CallWhenDone(WWW* download, DelayedCallFunction callback, Object* object, void* userData,
                             DelayedCallCleanupFunction cleanup);

    // The complete file size the stream's header declares; 0 before the
    // header is parsed and for containers that declare none.
    int GetWebStreamFileSize();

protected:
    ZorvoWebStream* m_WebStream = nullptr;
    bool m_HeaderChecked = false;
    int m_FedBytes = 0;
    AudioClip* m_AudioClip = nullptr;
    bool m_Cached;
    int m_CacheVersion;
    int m_ThreadPriority;
    std::string m_ResponseHeaders;
};
