#include "ZEDI/ConfigService/ConfigServiceSource.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitHttpRequest.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/ConfigDocumentCache.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kStatusOk = 200;
constexpr int32_t kStatusUnchanged = 204;

bool IsRetried(int32_t status)
{
    return status == 0 || status == 404 || status == 500 || status == 503;
}

ConfigDocument* NewDocument(const uint8_t* body, uint32_t length, int32_t type, int32_t encoding)
{
    KitMemoryStream* stream = KitMemoryStream::Create(length, 1);
    if (stream == nullptr) {
        return nullptr;
    }
    if (length != 0) {
        std::memcpy(stream->Data(), body, length);
    }
    return new ConfigDocument(stream, type, encoding);
}

void FreeAnswer(uint8_t* body, char* contentType, char* contentEncoding)
{
    KitSystemFree(body);
    KitSystemFree(contentType);
    KitSystemFree(contentEncoding);
}

}  // namespace

struct ConfigServiceSource::SyncRequest {
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
    bool failed = false;
    int32_t status = -1;
    uint8_t* body = nullptr;
    uint32_t length = 0;
    ARHttpRequest_t* connection = nullptr;
};

struct ConfigServiceSource::AsyncRequest {
    ConfigServiceSource* owner;
    int32_t type;
    int32_t encoding;
    int32_t retriesLeft;
    ARHttpRequest_t* connection = nullptr;
};

ConfigServiceSource::ConfigServiceSource(std::string url, bool asynchronous)
    : url_(std::move(url)), asynchronous_(asynchronous)
{
    const char* extensions = arGetString(kKitStringExtensions);
    if (extensions != nullptr && std::strstr(extensions, kKitExtensionZedi) != nullptr) {
        connectivityStatus_ = reinterpret_cast<ConnectivityFunction>(LookupExtensionFunction("arConnectivityGetStatus"));
    }
}

ConfigServiceSource::~ConfigServiceSource()
{
    Cancel();
}

void ConfigServiceSource::SetCache(ConfigDocumentCache* cache)
{
    cache_ = cache;
}

void ConfigServiceSource::SetStartDelay(uint64_t milliseconds)
{
    std::lock_guard<std::mutex> lock(asyncMutex_);
    startDelay_ = milliseconds;
}

void ConfigServiceSource::SetConnectivityStatus(ConnectivityFunction function)
{
    connectivityStatus_ = function;
}

void ConfigServiceSource::AddHeader(const std::string& name, const std::string& value)
{
    headers_.emplace(name, value);
}

bool ConfigServiceSource::Offline() const
{
    uint8_t status = 0xFF;
    return connectivityStatus_ != nullptr && connectivityStatus_(&status) == 0 && status == 0;
}

ARHttpRequest_t* ConfigServiceSource::StartRequest(
    uint32_t timeLimit, uint32_t delay, void (*callback)(int32_t, uint8_t*, uint32_t, char*, char*, int32_t, void*),
    void* userData)
{
    ARHttpRequest_t* request = KitHttpRequestCreate(url_.c_str(), kKitHttpNoBody, timeLimit,
                                                    ScaledServiceDelay(delay), callback, userData);
    if (request == nullptr) {
        return nullptr;
    }
    for (const auto& [name, value] : headers_) {
        KitHttpRequestAddHeader(request, name.c_str(), value.c_str());
    }
    return request;
}

bool ConfigServiceSource::Load(int32_t type, int32_t encoding)
{
    if (url_.compare(0, 8, "https://") != 0) {
        return false;
    }
    if (!asynchronous_) {
        return LoadSynchronously(type, encoding);
    }
    std::lock_guard<std::mutex> lock(asyncMutex_);
    if (Offline()) {
        startDelay_ = kOfflineDelay;
    }
    cancelled_ = false;
    return StartAsyncLocked(type, encoding, kRetries);
}

bool ConfigServiceSource::LoadSynchronously(int32_t type, int32_t encoding)
{
    if (Offline()) {
        return false;
    }
    auto request = std::make_unique<SyncRequest>();
    request->connection = StartRequest(kSyncTimeLimit, 0, &OnSyncDone, request.get());
    if (request->connection == nullptr) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(syncMutex_);
        sync_ = request.get();
    }
    if (KitHttpRequestSend(request->connection) != 0) {
        std::lock_guard<std::mutex> lock(syncMutex_);
        sync_ = nullptr;
        KitHttpRequestDestroy(request->connection);
        return false;
    }
    {
        std::unique_lock<std::mutex> lock(request->mutex);
        request->condition.wait(lock, [&] { return request->done; });
    }
    {
        std::lock_guard<std::mutex> lock(syncMutex_);
        sync_ = nullptr;
    }
    KitHttpRequestDestroy(request->connection);
    bool loaded = false;
    if (request->status == kStatusOk && !request->failed) {
        ConfigDocument* document = NewDocument(request->body, request->length, type, encoding);
        if (document != nullptr) {
            AddDocument(document);
            if (cache_ != nullptr) {
                cache_->Store(document);
            }
            loaded = true;
        }
    }
    KitSystemFree(request->body);
    return loaded;
}

void ConfigServiceSource::OnSyncDone(int32_t status, uint8_t* body, uint32_t length, char* contentType,
                                     char* contentEncoding, int32_t, void* userData)
{
    auto* request = static_cast<SyncRequest*>(userData);
    KitSystemFree(contentType);
    KitSystemFree(contentEncoding);
    std::lock_guard<std::mutex> lock(request->mutex);
    if (request->done) {
        KitSystemFree(body);
        return;
    }
    request->status = status;
    request->body = body;
    request->length = length;
    request->failed = request->failed || status == 0;
    request->done = true;
    request->condition.notify_all();
}

bool ConfigServiceSource::StartAsyncLocked(int32_t type, int32_t encoding, int32_t retriesLeft)
{
    auto* request = new AsyncRequest{this, type, encoding, retriesLeft};
    request->connection = StartRequest(kAsyncTimeLimit, uint32_t(startDelay_), &OnAsyncDone, request);
    pending_ = request;
    if (request->connection != nullptr && KitHttpRequestSend(request->connection) == 0) {
        return true;
    }
    if (request->connection != nullptr) {
        KitHttpRequestDestroy(request->connection);
    }
    delete request;
    pending_ = nullptr;
    return false;
}

void ConfigServiceSource::OnAsyncDone(int32_t status, uint8_t* body, uint32_t length, char* contentType,
                                      char* contentEncoding, int32_t, void* userData)
{
    auto* request = static_cast<AsyncRequest*>(userData);
    const bool owned = request->owner->HandleAsyncAnswer(request, status, body, length);
    FreeAnswer(body, contentType, contentEncoding);
    // A request that was cancelled meanwhile belongs to the canceller, who
    // waits for this thread.
    if (owned) {
        KitHttpRequestDestroy(request->connection);
        delete request;
    }
}

bool ConfigServiceSource::HandleAsyncAnswer(AsyncRequest* request, int32_t status, uint8_t* body, uint32_t length)
{
    std::lock_guard<std::mutex> lock(asyncMutex_);
    if (pending_ != request) {
        return false;
    }
    pending_ = nullptr;
    if (status == kStatusOk && cache_ != nullptr) {
        ConfigDocument* document = NewDocument(body, length, request->type, request->encoding);
        if (document != nullptr) {
            cache_->Store(document);
            delete document;
        }
    } else if (status == kStatusUnchanged && cache_ != nullptr) {
        cache_->WriteExpiry(request->type);
    } else if (IsRetried(status) && request->retriesLeft > 0) {
        startDelay_ = Offline() ? kOfflineDelay : kRetryDelay;
        StartAsyncLocked(request->type, request->encoding, request->retriesLeft - 1);
    }
    return true;
}

bool ConfigServiceSource::Cancel()
{
    AsyncRequest* pending = nullptr;
    {
        std::lock_guard<std::mutex> lock(asyncMutex_);
        cancelled_ = true;
        std::swap(pending, pending_);
    }
    if (pending != nullptr) {
        // No completion follows; the request's thread is waited for.
        const bool sent = KitHttpRequestCancel(pending->connection) == 0;
        KitHttpRequestDestroy(pending->connection);
        delete pending;
        return sent;
    }
    std::lock_guard<std::mutex> lock(syncMutex_);
    if (sync_ == nullptr) {
        return false;
    }
    {
        std::lock_guard<std::mutex> requestLock(sync_->mutex);
        if (sync_->done) {
            return false;
        }
        sync_->failed = true;
        sync_->done = true;
        sync_->condition.notify_all();
    }
    return KitHttpRequestCancel(sync_->connection) == 0;
}

}  // namespace ZEDI::Kit
