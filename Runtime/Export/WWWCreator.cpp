#include "Runtime/Export/WWW.h"

#include <string>

#include "Runtime/Misc/RefCounter.h"

namespace
{
WWW::Creator s_Creator = nullptr;

// What a download is where no platform download is installed: done at once,
// with no bytes and an error that says why.
class UnavailableWWW final : public WWW
{
public:
    UnavailableWWW(const char* url, bool cached, int cacheVersion)
        : WWW(cached, cacheVersion), m_Url(url != nullptr ? url : "")
    {
    }

    int Retain() override { return m_RefCounter.Retain(); }
    int Release() override
    {
        const int count = m_RefCounter.Release();
        if (count < 1)
            delete this;
        return count;
    }
    const uint8_t* GetData() override { return nullptr; }
    const uint8_t* GetPartialData() override { return nullptr; }
    int GetSize() override { return 0; }
    int GetPartialSize() override { return 0; }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    bool IsDone() override { return true; }
    float GetProgress() override { return 0.0f; }
    float GetUploadProgress() override { return 0.0f; }
    const char* GetError() override { return "WWW: this player has no web downloads"; }
    const char* GetUrl() override { return m_Url.c_str(); }
    bool HasDownloadFinished() override { return true; }
    void BlockUntilDone() override {}
    int GetType() override { return kPlainDownload; }

private:
    std::string m_Url;
    RefCounter m_RefCounter{0};
};
} // namespace

WWW* WWW::Create(const char* url, const uint8_t* postData, int postLength, const HeaderMap& headers, bool cached,
                 int cacheVersion)
{
    if (s_Creator == nullptr)
        return new UnavailableWWW(url, cached, cacheVersion);
    return s_Creator(url, postData, postLength, headers, cached, cacheVersion);
}

void WWW::SetCreatorFunction(Creator creator)
{
    s_Creator = creator;
}
