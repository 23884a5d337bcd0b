#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"

// Sections: URL credentials and buffer growth; the connection delegate (the
// transfer state and its callbacks); the shared multi handle; iPhoneWWW.

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "PlatformDependent/CommonWebPlugin/ZorvoWebStream.h"
#include "Runtime/Input/TimeSinceStartup.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr size_t kMaxCredentialLength = 255;
constexpr double kMinimumElapsedSeconds = 0.1;
constexpr long kMaxRedirects = 10;
// The platform's default request time-out: no byte for this long fails the transfer.
constexpr long kIdleTimeoutSeconds = 60;
constexpr int kBlockingWaitMilliseconds = 50;

bool IsHeaderTextSafe(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool EqualsIgnoringCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}
} // namespace

std::string RemoveURLCredentials(const std::string& url, std::string& user, std::string& password)
{
    user.clear();
    password.clear();
    const size_t scheme = url.find("://");
    const size_t authorityStart = scheme == std::string::npos ? 0 : scheme + 3;
    // The authority ends at the path, the query or the fragment; an '@' after
    // it belongs to those and names no user.
    const size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    const size_t at = url.rfind('@', authorityEnd == 0 ? 0 : authorityEnd - 1);
    if (at == std::string::npos || at < authorityStart || at >= authorityEnd)
        return url;
    const std::string userInfo = url.substr(authorityStart, at - authorityStart);
    const size_t colon = userInfo.find(':');
    user = userInfo.substr(0, std::min(colon, kMaxCredentialLength));
    if (colon != std::string::npos)
        password = userInfo.substr(colon + 1, kMaxCredentialLength);
    return url.substr(0, authorityStart) + url.substr(at + 1);
}

const char* AllowedRedirectProtocols(const std::string& url)
{
    // What started encrypted stays encrypted.
    return strncasecmp(url.c_str(), "https:", 6) == 0 ? "https" : "http,https";
}

// ---------------------------------------------------------------------------
// Connection delegate

class ConnectionDelegate
{
public:
    explicit ConnectionDelegate(iPhoneWWW* download) : startTime(GetTimeSinceStartup()), www(download) {}
    ~ConnectionDelegate()
    {
        if (connection != nullptr)
            curl_easy_cleanup(connection);
        if (headerList != nullptr)
            curl_slist_free_all(headerList);
    }
    ConnectionDelegate(const ConnectionDelegate&) = delete;
    ConnectionDelegate& operator=(const ConnectionDelegate&) = delete;

    bool Configure(const std::string& url, const uint8_t* postData, int postLength, const WWW::HeaderMap& headers);

    // False stops the transfer.
    bool DidReceiveResponse();
    // False stops the transfer.
    bool DidReceiveData(const uint8_t* bytes, size_t length);
    void DidFinishLoading();
    void DidFailWithError(const std::string& description);
    // The multi handle reports the end of the transfer.
    void TransferEnded(CURLcode result);
    // Why the transfer stopped at a redirect, when it ended on one to a scheme it may not reach.
    std::optional<std::string> RefusedRedirect(CURLcode result) const;

    static size_t ReceiveHeader(char* bytes, size_t size, size_t count, void* delegate);
    static size_t ReceiveData(char* bytes, size_t size, size_t count, void* delegate);

    bool finished = false;
    bool uploadFinished = false;
    bool aborted = false;
    // The transfer is on the multi handle.
    bool running = false;
    bool failed = false;
    WWWResponse response;
    std::string error;
    std::string user;
    std::string passwd;
    double eta = std::numeric_limits<double>::infinity();
    double startTime;
    iPhoneWWW* www;

    CURL* connection = nullptr;
    curl_slist* headerList = nullptr;
    const char* redirectProtocols = "";
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

bool ConnectionDelegate::Configure(const std::string& url, const uint8_t* postData, int postLength,
                                   const WWW::HeaderMap& headers)
{
    connection = curl_easy_init();
    if (connection == nullptr)
        return false;
    curl_easy_setopt(connection, CURLOPT_URL, url.c_str());
    curl_easy_setopt(connection, CURLOPT_PRIVATE, this);
    // Local files load as the platform's loader loads them; a redirect
    // reaches only the web (below).
    curl_easy_setopt(connection, CURLOPT_PROTOCOLS_STR, "file,http,https");
    redirectProtocols = AllowedRedirectProtocols(url);
    curl_easy_setopt(connection, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols);
    curl_easy_setopt(connection, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(connection, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(connection, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(connection, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(connection, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(connection, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(connection, CURLOPT_LOW_SPEED_TIME, kIdleTimeoutSeconds);
    curl_easy_setopt(connection, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(connection, CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    curl_easy_setopt(connection, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(connection, CURLOPT_WRITEFUNCTION, &ReceiveData);
    curl_easy_setopt(connection, CURLOPT_WRITEDATA, this);
    if (!user.empty() || !passwd.empty())
    {
        // Sent to the URL's own host only: redirects elsewhere go without them.
        curl_easy_setopt(connection, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(connection, CURLOPT_PASSWORD, passwd.c_str());
        curl_easy_setopt(connection, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
    }
    if (postData == nullptr || postLength <= 0)
        return true;

    curl_easy_setopt(connection, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postLength));
    curl_easy_setopt(connection, CURLOPT_COPYPOSTFIELDS, postData);
    std::vector<std::string> lines;
    const bool lengthGiven = std::any_of(headers.begin(), headers.end(), [](const auto& header) {
        return EqualsIgnoringCase(header.first, "Content-Length");
    });
    if (!lengthGiven)
        lines.push_back("Content-Length: " + std::to_string(postLength));
    for (const auto& [name, value] : headers)
    {
        // A line break would let the text add headers or requests of its own.
        if (!IsHeaderTextSafe(name) || !IsHeaderTextSafe(value) || name.empty() || name.find(':') != std::string::npos)
        {
            ErrorStringMsg("WWW: the header '%s' is not sent: its name or value holds a line break", name.c_str());
            continue;
        }
        lines.push_back(name + ": " + value);
    }
    for (const std::string& line : lines)
        headerList = curl_slist_append(headerList, line.c_str());
    curl_easy_setopt(connection, CURLOPT_HTTPHEADER, headerList);
    return true;
}

size_t ConnectionDelegate::ReceiveHeader(char* bytes, size_t size, size_t count, void* delegate)
{
    auto* self = static_cast<ConnectionDelegate*>(delegate);
    if (self->response.AddHeadLine(std::string(bytes, size * count)) == WWWResponse::HeadLine::kEnd)
    {
        long status = 0;
        curl_easy_getinfo(self->connection, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 200 && !self->DidReceiveResponse())
            return 0;
    }
    return size * count;
}

bool ConnectionDelegate::DidReceiveResponse()
{
    curl_off_t length = -1;
    curl_easy_getinfo(connection, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    uploadFinished = true;
    if (response.Announce(length))
        return true;
    ErrorString(response.GetError());
    DidFailWithError(response.GetError());
    return false;
}

size_t ConnectionDelegate::ReceiveData(char* bytes, size_t size, size_t count, void* delegate)
{
    const size_t length = size * count;
    auto* self = static_cast<ConnectionDelegate*>(delegate);
    return self->DidReceiveData(reinterpret_cast<const uint8_t*>(bytes), length) ? length : 0;
}

bool ConnectionDelegate::DidReceiveData(const uint8_t* bytes, size_t length)
{
    if (www == nullptr || aborted)
        return false;
    // A local file has no head: its response comes with its first bytes, or
    // with its end when it has none.
    if (!uploadFinished && !DidReceiveResponse())
        return false;
    if (!response.Append(bytes, length, www->GetEstimatedSize()))
    {
        ErrorString(response.GetError());
        DidFailWithError(response.GetError());
        return false;
    }
    const size_t size = response.GetSize();
    const size_t estimatedSize = response.GetAnnouncedSize();
    const double elapsed = std::max(GetTimeSinceStartup() - startTime, kMinimumElapsedSeconds);
    const float rate = float(double(size) / elapsed);
    const float remaining = estimatedSize > size ? float(estimatedSize - size) : 0.0f;
    eta = remaining / rate;

    www->FeedWebStream(false);
    return !aborted;
}

void ConnectionDelegate::DidFinishLoading()
{
    finished = true;
    if (www != nullptr)
        www->FeedWebStream(true);
}

void ConnectionDelegate::DidFailWithError(const std::string& description)
{
    if (failed)
        return;
    error = description;
    failed = true;
    finished = true;
}

void ConnectionDelegate::TransferEnded(CURLcode result)
{
    running = false;
    if (failed || aborted)
        return;
    if (result != CURLE_OK)
    {
        DidFailWithError(RefusedRedirect(result).value_or(errorBuffer[0] != '\0' ? errorBuffer
                                                                                 : curl_easy_strerror(result)));
        return;
    }
    if (!uploadFinished && !DidReceiveResponse())
        return;
    long status = 0;
    curl_easy_getinfo(connection, CURLINFO_RESPONSE_CODE, &status);
    // The body of an error page stays readable as the data.
    if (status >= 400)
    {
        DidFailWithError(response.GetStatusText().empty() ? std::to_string(status) : response.GetStatusText());
        return;
    }
    DidFinishLoading();
}

std::optional<std::string> ConnectionDelegate::RefusedRedirect(CURLcode result) const
{
    long redirects = 0;
    curl_easy_getinfo(connection, CURLINFO_REDIRECT_COUNT, &redirects);
    if (result != CURLE_UNSUPPORTED_PROTOCOL || redirects == 0)
        return std::nullopt;
    const char* target = nullptr;
    curl_easy_getinfo(connection, CURLINFO_EFFECTIVE_URL, &target);
    const bool encryptedOnly = std::strcmp(redirectProtocols, "https") == 0;
    return std::string("WWW: the redirect to '") + (target != nullptr ? target : "") +
           "' is refused: a download is redirected only to " + (encryptedOnly ? "https" : "http and https");
}

// ---------------------------------------------------------------------------
// The multi handle shared by all transfers

namespace
{
class WWWConnections
{
public:
    WWWConnections()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_Multi = curl_multi_init();
    }

    std::recursive_mutex& GetMutex() { return m_Mutex; }

    bool Start(ConnectionDelegate& delegate)
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        delegate.running = m_Multi != nullptr && curl_multi_add_handle(m_Multi, delegate.connection) == CURLM_OK;
        return delegate.running;
    }

    void Stop(ConnectionDelegate& delegate)
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (delegate.running)
            curl_multi_remove_handle(m_Multi, delegate.connection);
        delegate.running = false;
    }

    bool Update()
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (m_Multi == nullptr)
            return false;
        int running = 0;
        curl_multi_perform(m_Multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(m_Multi, &queued))
        {
            if (message->msg != CURLMSG_DONE)
                continue;
            ConnectionDelegate* delegate = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&delegate));
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(m_Multi, message->easy_handle);
            if (delegate != nullptr)
                delegate->TransferEnded(result);
        }
        return running > 0;
    }

    void Wait(int milliseconds)
    {
        std::lock_guard<std::recursive_mutex> lock(m_Mutex);
        if (m_Multi != nullptr)
            curl_multi_poll(m_Multi, nullptr, 0, milliseconds, nullptr);
    }

private:
    std::recursive_mutex m_Mutex;
    CURLM* m_Multi = nullptr;
};

WWWConnections& GetWWWConnections()
{
    // Never destroyed: downloads released at exit still unregister.
    static WWWConnections* connections = new WWWConnections();
    return *connections;
}
} // namespace

bool UpdateWWWConnections()
{
    return GetWWWConnections().Update();
}

// ---------------------------------------------------------------------------
// iPhoneWWW

WWW* CreateiPhoneWWW(const char* url, const uint8_t* postData, int postLength, const WWW::HeaderMap& headers,
                     bool cached, int cacheVersion)
{
    return new iPhoneWWW(url, postData, postLength, headers, cached, cacheVersion);
}

iPhoneWWW::iPhoneWWW(const char* url, const uint8_t* postData, int postLength, const HeaderMap& headers, bool cached,
                     int cacheVersion)
    : WWW(cached, cacheVersion), m_Delegate(std::make_unique<ConnectionDelegate>(this))
{
    ConnectionDelegate& delegate = *m_Delegate;
    m_Url = RemoveURLCredentials(url != nullptr ? url : "", delegate.user, delegate.passwd);
    if (!delegate.Configure(m_Url, postData, postLength, headers) || !GetWWWConnections().Start(delegate))
        delegate.DidFailWithError("WWW: the request could not be started");
}

iPhoneWWW::~iPhoneWWW()
{
    std::lock_guard<std::recursive_mutex> lock(GetWWWConnections().GetMutex());
    m_Delegate->www = nullptr;
    GetWWWConnections().Stop(*m_Delegate);
    m_Delegate.reset();
}

int iPhoneWWW::Release()
{
    const int count = m_RefCounter.Release();
    if (count < 1)
        delete this;
    return count;
}

const uint8_t* iPhoneWWW::GetData()
{
    return m_Delegate->response.GetData();
}

int iPhoneWWW::GetSize()
{
    return int(m_Delegate->response.GetSize());
}

double iPhoneWWW::GetETA()
{
    return m_Delegate->finished ? 0.0 : m_Delegate->eta;
}

void iPhoneWWW::Cancel()
{
    if (m_Delegate->finished)
        return;
    m_Delegate->aborted = true;
    GetWWWConnections().Stop(*m_Delegate);
}

bool iPhoneWWW::IsDone()
{
    if (m_Delegate->failed)
        return true;
    if (m_WebStream != nullptr)
        return m_WebStream->IsFinished() || m_WebStream->HasError();
    return m_Delegate->finished;
}

float iPhoneWWW::GetProgress()
{
    const WWWResponse& response = m_Delegate->response;
    if (response.GetAnnouncedSize() == 0)
        return 0.0f;
    return float(response.GetSize()) / float(response.GetAnnouncedSize());
}

float iPhoneWWW::GetUploadProgress()
{
    return m_Delegate->uploadFinished ? 1.0f : 0.0f;
}

const char* iPhoneWWW::GetError()
{
    return m_Delegate->failed ? m_Delegate->error.c_str() : nullptr;
}

std::string iPhoneWWW::GetResponseHeaders()
{
    return m_Delegate->uploadFinished ? m_Delegate->response.GetHeaders() : std::string();
}

bool iPhoneWWW::HasDownloadFinished()
{
    return m_Delegate->finished;
}

void iPhoneWWW::BlockUntilDone()
{
    // The callbacks come only from driving the transfers, so waiting here
    // without driving them would never end.
    while (m_Delegate->running && !m_Delegate->finished)
    {
        GetWWWConnections().Wait(kBlockingWaitMilliseconds);
        GetWWWConnections().Update();
    }
    if (m_WebStream != nullptr)
        m_WebStream->WaitUntilDone();
}

size_t iPhoneWWW::GetEstimatedSize()
{
    if (m_Delegate->response.GetAnnouncedSize() != 0)
        return m_Delegate->response.GetAnnouncedSize();
    return size_t(std::max(GetWebStreamFileSize(), 0));
}
