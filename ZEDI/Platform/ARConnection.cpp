#include "ZEDI/Platform/ARConnection.h"

#include "ZEDI/Platform/KitPlatform.h"

#include <chrono>
#include <cstring>
#include <curl/curl.h>
#include <strings.h>

struct ARConnection::Outcome {
    bool received = false;
    int32_t status = 0;
    std::vector<uint8_t> body;
    std::string contentType;
    std::optional<std::string> contentEncoding;
    bool bodyTooLarge = false;
};

namespace {

struct TransferState {
    ARConnection::Outcome* outcome;
    const std::atomic<bool>* cancelled;
};

size_t ReceiveBody(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    if (state->outcome->body.size() + bytes > ARConnection::kMaxResponseBytes) {
        state->outcome->bodyTooLarge = true;
        return 0;
    }
    state->outcome->body.insert(state->outcome->body.end(), data, data + bytes);
    return bytes;
}

// Keeps the Content-Encoding of the last response only (a status line starts
// a new one).
size_t ReceiveHeader(char* data, size_t size, size_t count, void* user)
{
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        state->outcome->contentEncoding.reset();
        return bytes;
    }
    constexpr const char* kName = "Content-Encoding:";
    if (strncasecmp(line.c_str(), kName, std::strlen(kName)) == 0) {
        std::string value = line.substr(std::strlen(kName));
        const size_t first = value.find_first_not_of(" \t");
        const size_t last = value.find_last_not_of(" \t\r\n");
        state->outcome->contentEncoding = first == std::string::npos ? "" : value.substr(first, last - first + 1);
    }
    return bytes;
}

int CheckCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<TransferState*>(user)->cancelled->load() ? 1 : 0;
}

char* SystemCopy(const std::string& text)
{
    auto* copy = static_cast<char*>(KitSystemMalloc(text.size() + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text.c_str(), text.size() + 1);
    }
    return copy;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

ARConnection::~ARConnection()
{
    Cancel();
    Finish();
}

bool ARConnection::DoHttpPostWithRequest(ARHttpRequest_t* request)
{
    if (connectionThread_.joinable()) {
        return false;
    }
    static CurlGlobal global;
    request_ = request;
    cancelled_ = false;
    // The thread waits for its handle to be stored: its callback may finish
    // the connection, which reads the handle.
    std::lock_guard<std::mutex> lock(waitMutex_);
    connectionThread_ = std::thread(&ARConnection::ConnectionThreadRoutine, this);
    return true;
}

void ARConnection::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        cancelled_ = true;
    }
    waitCondition_.notify_all();
}

void ARConnection::Finish()
{
    if (!connectionThread_.joinable()) {
        return;
    }
    if (connectionThread_.get_id() == std::this_thread::get_id()) {
        connectionThread_.detach();
    } else {
        connectionThread_.join();
    }
}

bool ARConnection::DelayElapsed()
{
    const auto delay = std::chrono::seconds(request_->delay / 1000);
    std::unique_lock<std::mutex> lock(waitMutex_);
    return !waitCondition_.wait_for(lock, delay, [this] { return cancelled_.load(); });
}

ARConnection::Outcome ARConnection::Transfer()
{
    Outcome outcome;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return outcome;
    }
    TransferState state{&outcome, &cancelled_};
    curl_slist* headerList = nullptr;
    for (const auto& header : KitHttpRequestHeaders(*request_)) {
        // "Name;" is how a header with an empty value is sent ("Name:" would drop it).
        const std::string line = header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
        headerList = curl_slist_append(headerList, line.c_str());
    }
    // No interim "100 Continue" round trip.
    headerList = curl_slist_append(headerList, "Expect:");
    const bool sendBody = request_->bodyMode == kKitHttpSendBody && request_->body;
    static const uint8_t kEmpty = 0;
    curl_easy_setopt(curl, CURLOPT_URL, request_->url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caBundle = KitHttpCaBundle();
    if (!caBundle.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, sendBody && !request_->body->empty() ? request_->body->data() : &kEmpty);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(sendBody ? request_->body->size() : 0));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request_->timeLimit) * 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &ReceiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (curl_easy_perform(curl) == CURLE_OK) {
        long status = 0;
        char* mimeType = nullptr;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &mimeType);
        outcome.received = true;
        outcome.status = static_cast<int32_t>(status);
        if (mimeType != nullptr) {
            std::string mime(mimeType);
            mime = mime.substr(0, mime.find(';'));
            while (!mime.empty() && mime.back() == ' ') {
                mime.pop_back();
            }
            outcome.contentType = mime;
        }
    }
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
    return outcome;
}

void ARConnection::ConnectionThreadRoutine()
{
    {
        std::lock_guard<std::mutex> started(waitMutex_);
    }
    if (cancelled_ || !DelayElapsed()) {
        return;
    }
    const Outcome outcome = Transfer();
    if (cancelled_ || request_->callback == nullptr) {
        return;
    }
    // The callback may destroy the request: nothing of this object is used
    // once it has been called.
    const KitHttpResultCallback callback = request_->callback;
    void* userData = request_->userData;
    if (!outcome.received) {
        callback(0, nullptr, 0, nullptr, nullptr, -1, userData);
        return;
    }
    char* contentType = outcome.contentType.empty() ? nullptr : SystemCopy(outcome.contentType);
    char* encoding = outcome.contentEncoding ? SystemCopy(*outcome.contentEncoding) : nullptr;
    if (outcome.body.empty()) {
        callback(outcome.status, nullptr, 0, contentType, encoding, 0, userData);
        return;
    }
    auto* body = static_cast<uint8_t*>(KitSystemMalloc(outcome.body.size()));
    if (body == nullptr) {
        callback(outcome.status, nullptr, 0, contentType, encoding, -1, userData);
        return;
    }
    std::memcpy(body, outcome.body.data(), outcome.body.size());
    callback(outcome.status, body, static_cast<uint32_t>(outcome.body.size()), contentType, encoding, 0, userData);
}
