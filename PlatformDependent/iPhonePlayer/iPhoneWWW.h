#pragma once

// The platform's web download: a WWW that fetches its URL over HTTP(S) with
// libcurl and collects the body in memory. All transfers share one multi
// handle that the main thread drives (UpdateWWWConnections, once per frame),
// so every callback of a download arrives on the main thread, in order:
// response, data chunks, then the end or the failure.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/Export/WWW.h"
#include "PlatformDependent/iPhonePlayer/WWWResponse.h"
#include "Runtime/Misc/RefCounter.h"

class ConnectionDelegate;

class iPhoneWWW : public WWW
{
public:
    // Reached through WWW::Create once CreateiPhoneWWW is its creator.
    iPhoneWWW(const char* url, const uint8_t* postData, int postLength, const HeaderMap& headers, bool cached,
              int cacheVersion);
    // Stops a transfer still under way.
    ~iPhoneWWW() override;

    int Retain() override { return m_RefCounter.Retain(); }
    int Release() override;

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override { return GetData(); }
    int GetSize() override;
    int GetPartialSize() override { return GetSize(); }
    // +infinity before the first chunk, 0 once the transfer has ended.
    double GetETA() override;
    // Writer and readers share the main thread.
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    // Stops the transfer unless it has ended; the download is not done afterwards.
    void Cancel() override;
    bool IsDone() override;
    // Received over announced bytes, 0 while no length was announced.
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override { return m_Url.c_str(); }
    // The status and header lines of the final response, once it has arrived.
    std::string GetResponseHeaders() override;
    bool HasDownloadFinished() override;
    // Drives the transfer until it ends, then waits for the stream's worker.
    void BlockUntilDone() override;
    int GetType() override { return kPlainDownload; }
    // The announced body length, else the stream's declared file size.
    size_t GetEstimatedSize();

private:
    std::unique_ptr<ConnectionDelegate> m_Delegate;
    std::string m_Url;
    RefCounter m_RefCounter{0};
};

// A new platform download, started; the player's creator of downloads.
WWW* CreateiPhoneWWW(const char* url, const uint8_t* postData, int postLength, const WWW::HeaderMap& headers,
                     bool cached, int cacheVersion);

// Runs every transfer as far as it can go without waiting; the player loop
// calls it once per frame. False when no transfer is under way.
bool UpdateWWWConnections();

// The URL without the user name and password of its authority part; these
// two (at most 255 characters each) go to user and password.
std::string RemoveURLCredentials(const std::string& url, std::string& user, std::string& password);

// The schemes a redirect may lead to: an https request follows only https.
const char* AllowedRedirectProtocols(const std::string& url);
