#pragma once
// The document source that asks the configuration service over HTTPS (POST,
// empty body, the "X-Zedi-" headers). Synchronously, Load waits for the
// answer and keeps the document (and hands it to the cache); asynchronously,
// Load only starts the request, the answer goes to the cache alone on the
// request's thread, and failures are retried after a wait. Offline, a
// synchronous Load gives up at once and an asynchronous one waits longer.

#include "ZEDI/ConfigService/ConfigDocumentList.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct ARHttpRequest_t;

namespace ZEDI::Kit {

class ConfigDocumentCache;

class ConfigServiceSource : public ConfigDocumentList {
public:
    using ConnectivityFunction = int (*)(uint8_t* status);

    static constexpr uint32_t kSyncTimeLimit = 5000;
    static constexpr uint32_t kAsyncTimeLimit = 10000;
    static constexpr uint32_t kRetryDelay = 5000;
    static constexpr uint32_t kOfflineDelay = 30000;
    static constexpr int32_t kRetries = 5;

    ConfigServiceSource(std::string url, bool asynchronous);
    ~ConfigServiceSource() override;
    ConfigServiceSource(const ConfigServiceSource&) = delete;
    ConfigServiceSource& operator=(const ConfigServiceSource&) = delete;

    void SetCache(ConfigDocumentCache* cache);
    // Milliseconds before an asynchronous request starts (scaled by the
    // service delay setting).
    void SetStartDelay(uint64_t milliseconds);
    // The platform's connectivity status in place of the one found through
    // the extension table (null: always online).
    void SetConnectivityStatus(ConnectivityFunction function);
    // Kept sorted by name; a name already present keeps its first value.
    void AddHeader(const std::string& name, const std::string& value);
    const std::map<std::string, std::string>& headers() const { return headers_; }

    // False for an address that is not https.
    bool Load(int32_t type, int32_t encoding) override;
    // Stops the request in flight; a waiting synchronous Load returns false.
    bool Cancel();

private:
    struct SyncRequest;
    struct AsyncRequest;

    static void OnSyncDone(int32_t status, uint8_t* body, uint32_t length, char* contentType,
                           char* contentEncoding, int32_t error, void* userData);
    static void OnAsyncDone(int32_t status, uint8_t* body, uint32_t length, char* contentType,
                            char* contentEncoding, int32_t error, void* userData);

    bool Offline() const;
    ARHttpRequest_t* StartRequest(uint32_t timeLimit, uint32_t delay,
                                  void (*callback)(int32_t, uint8_t*, uint32_t, char*, char*, int32_t, void*),
                                  void* userData);
    bool LoadSynchronously(int32_t type, int32_t encoding);
    // Under asyncMutex_.
    bool StartAsyncLocked(int32_t type, int32_t encoding, int32_t retriesLeft);
    // False when the request is no longer the pending one.
    bool HandleAsyncAnswer(AsyncRequest* request, int32_t status, uint8_t* body, uint32_t length);

    std::string url_;
    bool asynchronous_;
    ConfigDocumentCache* cache_ = nullptr;
    ConnectivityFunction connectivityStatus_ = nullptr;
    std::map<std::string, std::string> headers_;

    // The completion thread replaces the pending request and changes the
    // delay while the client's thread may cancel.
    std::mutex asyncMutex_;
    uint64_t startDelay_ = 5;
    bool cancelled_ = false;
    AsyncRequest* pending_ = nullptr;

    std::mutex syncMutex_;
    SyncRequest* sync_ = nullptr;
};

}  // namespace ZEDI::Kit
