#include "ZEDI/Platform/KitHttpRequest.h"

#include "ZEDI/Platform/ARConnection.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <strings.h>

namespace {

int FailWith(int32_t code)
{
    KitSetError(code);
    return -1;
}

void SetHeader(std::vector<std::pair<std::string, std::string>>& headers, const std::string& name,
               const std::string& value)
{
    for (auto& header : headers) {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0) {
            header.second = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

bool ReadWholeFile(KitFile* file, std::vector<uint8_t>& bytes)
{
    int64_t size = 0;
    if (KitFileSeek(file, 0, kKitSeekEnd) != 0 || KitFileTell(file, &size) != 0 ||
        KitFileSeek(file, 0, kKitSeekStart) != 0 || size < 0 || size > INT32_MAX) {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    return size == 0 || KitFileRead(file, bytes.data(), 1, bytes.size()) == bytes.size();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> KitHttpRequestHeaders(const ARHttpRequest_t& request)
{
    std::vector<std::pair<std::string, std::string>> headers;
    if (request.contentType) {
        SetHeader(headers, "Content-Type", *request.contentType);
    }
    for (const auto& header : request.headers) {
        SetHeader(headers, header.first, header.second);
    }
    if (request.bodyMode == kKitHttpSendBody && request.body) {
        SetHeader(headers, "Content-Length", std::to_string(request.body->size()));
    } else {
        SetHeader(headers, "Content-Length", "0");
        SetHeader(headers, "Content-Type", "application/x-www-form-urlencoded");
    }
    return headers;
}

namespace {

std::mutex caBundleMutex;
std::string caBundle;

}  // namespace

void KitHttpSetCaBundle(const char* path)
{
    std::lock_guard<std::mutex> lock(caBundleMutex);
    caBundle = path == nullptr ? "" : path;
}

std::string KitHttpCaBundle()
{
    {
        std::lock_guard<std::mutex> lock(caBundleMutex);
        if (!caBundle.empty()) {
            return caBundle;
        }
    }
    // libcurl is built with a fixed bundle path and ignores OpenSSL's own
    // variable, so it is passed on here as OpenSSL's programs would read it.
    const char* file = std::getenv("SSL_CERT_FILE");
    return file != nullptr ? file : "";
}

ARHttpRequest_t* KitHttpRequestCreate(const char* url, uint32_t bodyMode, uint32_t timeLimit, uint32_t delay,
                                      KitHttpResultCallback callback, void* userData)
{
    if (bodyMode > kKitHttpNoBody) {
        KitSetError(kKitErrorOutOfRange);
        return nullptr;
    }
    if (url == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return nullptr;
    }
    auto* request = new (std::nothrow) ARHttpRequest_t;
    if (request == nullptr) {
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    request->connection = new (std::nothrow) ARConnection;
    if (request->connection == nullptr) {
        delete request;
        KitSetError(kKitErrorFailed);
        return nullptr;
    }
    request->url = url;
    request->bodyMode = bodyMode;
    request->timeLimit = timeLimit;
    request->delay = delay;
    request->callback = callback;
    request->userData = userData;
    return request;
}

int KitHttpRequestAddHeader(ARHttpRequest_t* request, const char* name, const char* value)
{
    if (request == nullptr) {
        return FailWith(kKitErrorInvalidHandle);
    }
    if (name == nullptr || value == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    request->headers.emplace_front(name, value);
    ++request->headerCount;
    return 0;
}

int KitHttpRequestSetBody(ARHttpRequest_t* request, const KitFilePath* path, const char* contentType)
{
    if (request == nullptr) {
        return FailWith(kKitErrorInvalidHandle);
    }
    if (path == nullptr || contentType == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    request->body.reset();
    KitFile* file = KitFileOpen(path, kKitFileRead);
    if (file == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    std::vector<uint8_t> bytes;
    const bool complete = ReadWholeFile(file, bytes);
    KitFileClose(file);
    if (!complete) {
        return FailWith(kKitErrorFailed);
    }
    request->body = std::move(bytes);
    request->contentType = contentType;
    return 0;
}

int KitHttpRequestSend(ARHttpRequest_t* request)
{
    if (request == nullptr) {
        return FailWith(kKitErrorInvalidHandle);
    }
    if (!request->connection->DoHttpPostWithRequest(request)) {
        return FailWith(kKitErrorFailed);
    }
    return 0;
}

int KitHttpRequestCancel(ARHttpRequest_t* request)
{
    if (request == nullptr) {
        return FailWith(kKitErrorInvalidHandle);
    }
    if (request->connection == nullptr) {
        return FailWith(kKitErrorInvalidArgument);
    }
    request->connection->Cancel();
    return 0;
}

int KitHttpRequestDestroy(ARHttpRequest_t* request)
{
    if (request == nullptr) {
        return FailWith(kKitErrorInvalidHandle);
    }
    request->connection->Cancel();
    request->connection->Finish();
    delete request->connection;
    delete request;
    return 0;
}
