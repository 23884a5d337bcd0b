#pragma once
// The single entry point of usage analytics: started with the analytics
// configuration received from the configuration service, it collects event
// records in an in-memory block, writes full blocks to the newest diagnostic
// file and owns the uploader. A configuration that was not read from a
// document keeps analytics off.

#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Analytics/DiagUploader.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ZEDI::Kit {

class DiagStorage;

class AnalyticsLogger {
public:
    AnalyticsLogger();
    ~AnalyticsLogger();
    AnalyticsLogger(const AnalyticsLogger&) = delete;
    AnalyticsLogger& operator=(const AnalyticsLogger&) = delete;

    // 0 when already open, for a null configuration or when storage or
    // uploader cannot start; 1 otherwise (also for one that keeps analytics off).
    int Start(const AnalyticsConfig* config);
    bool IsLogging();
    // 0 while not open.
    int Append(const uint8_t* bytes, uint32_t count);
    void Flush();
    int Pause();
    int Resume();
    int Stop();
    void Close();
    // Given to the uploader when it is made (tests).
    void SetConnectivityStatus(DiagUploader::ConnectivityFunction function);

    bool open() const { return open_; }
    const AnalyticsConfig& config() const { return config_; }
    DiagStorage* storage() const { return storage_.get(); }
    DiagUploader* uploader() const { return uploader_.get(); }
    uint32_t blockSize();

private:
    void FlushLocked();

    std::atomic<bool> open_{false};
    std::mutex blockMutex_;
    std::vector<uint8_t> block_;
    AnalyticsConfig config_;
    std::unique_ptr<DiagStorage> storage_;
    std::unique_ptr<DiagUploader> uploader_;
    DiagUploader::ConnectivityFunction connectivity_ = nullptr;
    bool connectivitySet_ = false;
};

// Made on first use.
AnalyticsLogger* GetAnalyticsLogger();
int DestroyAnalyticsLogger();

}  // namespace ZEDI::Kit
