#pragma once
// Carries out one HTTP request on its own thread with libcurl; private to
// the platform layer.

#include "ZEDI/Platform/KitHttpRequest.h"

#include <atomic>
#include <condition_variable>
#include <forward_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct ARHttpRequest_t;

class ARConnection {
public:
    ARConnection() = default;
    ~ARConnection();
    ARConnection(const ARConnection&) = delete;
    ARConnection& operator=(const ARConnection&) = delete;

    // false when the request cannot be built or the thread not started.
    bool DoHttpPostWithRequest(ARHttpRequest_t* request);
    void Cancel();
    // Waits for the request's thread; from the thread itself it lets the
    // thread go on alone.
    void Finish();

    // Larger responses are refused as failures.
    static constexpr size_t kMaxResponseBytes = 64u << 20;

    struct Outcome;

private:
    void ConnectionThreadRoutine();
    bool DelayElapsed();
    Outcome Transfer();

    ARHttpRequest_t* request_ = nullptr;
    std::thread connectionThread_;
    std::atomic<bool> cancelled_{false};
    std::mutex waitMutex_;
    std::condition_variable waitCondition_;
};

struct ARHttpRequest_t {
    std::string url;
    uint32_t bodyMode = kKitHttpSendBody;
    uint32_t timeLimit = 0;
    uint32_t delay = 0;
    std::forward_list<std::pair<std::string, std::string>> headers;  // newest first
    int32_t headerCount = 0;
    std::optional<std::vector<uint8_t>> body;
    std::optional<std::string> contentType;
    KitHttpResultCallback callback = nullptr;
    void* userData = nullptr;
    ARConnection* connection = nullptr;
};

// The headers as sent, in order: the content type, the extra headers (the
// one added first wins a name), then the body length (and the form content
// type when no body is sent). Names compare without letter case.
std::vector<std::pair<std::string, std::string>> KitHttpRequestHeaders(const ARHttpRequest_t& request);
