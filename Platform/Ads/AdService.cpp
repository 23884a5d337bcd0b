#include "Platform/Ads/AdService.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "Platform/UI/RunLoop.h"

namespace
{
std::atomic<bool> s_ClassesAvailable{true};
std::atomic<AdSizeSymbols> s_Symbols{AdSizeSymbols::kOrientation};
std::atomic<bool> s_Served{false};

constexpr long kServiceTimeoutSeconds = 10;

// A request's thread, and whether it has done.
struct Request
{
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
};

// The service's address and the requests asking it.
struct ServiceState
{
    std::mutex mutex;
    std::string url;
    std::vector<Request> requests;
    std::atomic<bool> stopping{false};
};

ServiceState& Service()
{
    static ServiceState state;
    return state;
}

size_t AppendBody(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

int StopWhenShuttingDown(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return Service().stopping ? 1 : 0;
}

} // namespace

AdError AdRefusalIn(const std::string& body)
{
    AdError error = AdServiceError();
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("error") || !answer["error"].is_object())
        return error;
    const nlohmann::json& refusal = answer["error"];
    if (refusal.contains("code") && refusal["code"].is_number_integer())
        error.code = refusal["code"].get<int>();
    if (refusal.contains("description") && refusal["description"].is_string())
        error.localizedDescription = refusal["description"].get<std::string>();
    if (refusal.contains("reason") && refusal["reason"].is_string())
        error.localizedFailureReason = refusal["reason"].get<std::string>();
    return error;
}

namespace
{
// Asks the service for an ad at the URL; true when it serves one, else the error.
bool AskService(const std::string& url, AdError& error)
{
    CURL* curl = curl_easy_init();
    if (curl == nullptr)
    {
        error = AdServiceError();
        return false;
    }
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kServiceTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, StopWhenShuttingDown);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    long status = 0;
    const bool answered = curl_easy_perform(curl) == CURLE_OK;
    if (answered)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (answered && status >= 200 && status < 300)
        return true;
    error = answered ? AdRefusalIn(body) : AdServiceError();
    return false;
}
} // namespace

bool AdClassesAvailable()
{
    return s_ClassesAvailable;
}

const char* AdContentSizeIdentifierPortrait()
{
    return s_Symbols == AdSizeSymbols::kOrientation ? kAdContentSizePortrait : nullptr;
}

const char* AdContentSizeIdentifierLandscape()
{
    return s_Symbols == AdSizeSymbols::kOrientation ? kAdContentSizeLandscape : nullptr;
}

const char* AdContentSizeIdentifier320x50()
{
    return s_Symbols != AdSizeSymbols::kNone ? kAdContentSize320x50 : nullptr;
}

const char* AdContentSizeIdentifier480x32()
{
    return s_Symbols != AdSizeSymbols::kNone ? kAdContentSize480x32 : nullptr;
}

bool AdsAreServed()
{
    return s_Served;
}

AdError AdServiceError()
{
    AdError error;
    error.code = kAdErrorServiceUnavailable;
    error.localizedDescription = "The operation couldn't be completed. Ad service is not available";
    error.localizedFailureReason = "This device has no ad network";
    return error;
}

void SetAdClassesAvailable(bool available)
{
    s_ClassesAvailable = available;
}

void SetAdSizeSymbols(AdSizeSymbols symbols)
{
    s_Symbols = symbols;
}

void SetAdsServed(bool served)
{
    s_Served = served;
}

void ResetAdService()
{
    s_ClassesAvailable = true;
    s_Symbols = AdSizeSymbols::kOrientation;
    s_Served = false;
    SetAdServiceURL("");
}

void SetAdServiceURL(const std::string& url)
{
    std::lock_guard<std::mutex> lock(Service().mutex);
    Service().url = url;
}

void ShutdownAdService()
{
    ServiceState& service = Service();
    service.stopping = true;
    std::vector<Request> requests;
    {
        std::lock_guard<std::mutex> lock(service.mutex);
        requests.swap(service.requests);
    }
    for (Request& request : requests)
        request.thread.join();
    service.stopping = false;
}

void RequestAdOnMainThread(const char* route, std::weak_ptr<void> alive, std::function<void()> loaded,
                           std::function<void(const AdError&)> failed)
{
    ServiceState& service = Service();
    std::lock_guard<std::mutex> lock(service.mutex);
    if (service.url.empty())
    {
        RunLoop::Main().PerformAfterDelay(0.0, [alive, loaded, failed] {
            if (alive.expired())
                return;
            if (AdsAreServed())
                loaded();
            else
                failed(AdServiceError());
        });
        return;
    }
    // curl's global set-up may not run first on a worker: done here, before the first one starts.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)curlReady;
    // The threads of answered requests are joined as new ones start.
    std::erase_if(service.requests, [](Request& request) {
        if (!*request.done)
            return false;
        request.thread.join();
        return true;
    });
    const std::string url = service.url + "/" + route;
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([url, alive, loaded, failed, done] {
        AdError error;
        const bool served = AskService(url, error);
        if (!Service().stopping)
            RunLoop::Main().PerformAfterDelay(0.0, [served, error, alive, loaded, failed] {
                if (alive.expired())
                    return;
                if (served)
                    loaded();
                else
                    failed(error);
            });
        *done = true;
    });
    service.requests.push_back(Request{std::move(thread), done});
}
