#pragma once
// Sends finished diagnostic files to the analytics service, one HTTPS POST
// per file, oldest first, and deletes each file the service accepted. A run
// begins when analytics starts or resumes and chains the next file after
// each success, under monthly byte quotas (a smaller one on the cellular
// network, where a run begins only while the storage is full or failing).
// Nothing is sent while the service host is unset or the user has not
// agreed to uploads.

#include <cstdint>
#include <mutex>
#include <string>

struct ARHttpRequest_t;

namespace ZEDI::Kit {

class AnalyticsConfig;
class DiagStorage;
struct AnalyticsDeviceInfo;

inline constexpr const char* kDiagUploadStateFile = "diag-uploadstate.bin";

enum DiagUploadResult : int32_t {
    kUploadDone = 0,
    kUploadRetry = 1,
    kUploadGiveUp = 2,
};

class DiagUploader {
public:
    using ConnectivityFunction = int (*)(uint8_t* status);

    static constexpr uint32_t kTimeLimit = 15000;
    static constexpr uint32_t kFirstDelay = 10000;
    static constexpr uint32_t kRetryDelay = 30000;

    DiagUploader(const AnalyticsConfig* config, DiagStorage* storage, const AnalyticsDeviceInfo* info);
    ~DiagUploader();
    DiagUploader(const DiagUploader&) = delete;
    DiagUploader& operator=(const DiagUploader&) = delete;

    int Start();
    int Resume();
    void Pause();
    int Stop();
    bool WithinQuota(const std::string& name);
    // In place of the platform's status (null: unknown, taken as cellular).
    void SetConnectivityStatus(ConnectivityFunction function);

    uint8_t month();
    uint32_t monthBytes();
    uint32_t monthCellularBytes();
    bool uploading();

private:
    static void OnHttpDone(int32_t status, uint8_t* body, uint32_t length, char* contentType, char* contentEncoding,
                           int32_t error, void* userData);
    // Under the mutex.
    void OnUploadDone(int32_t result);
    void BeginRun();
    void ReadUploadState();
    void WriteUploadState();
    bool OverOtherNetwork();
    bool WithinQuotaLocked(const std::string& name);
    // Under the mutex; a request that cannot be sent leaves nothing behind.
    bool SendLocked(const std::string& name, uint32_t delay);
    // Takes the outstanding request out under the mutex and ends it outside.
    void CancelRequest();

    const AnalyticsConfig* config_;
    DiagStorage* storage_;
    const AnalyticsDeviceInfo* info_;
    ConnectivityFunction getStatus_ = nullptr;

    std::mutex mutex_;
    uint8_t month_ = 0;
    uint32_t monthCellularBytes_ = 0;
    uint32_t monthBytes_ = 0;
    ARHttpRequest_t* request_ = nullptr;
    bool uploading_ = false;
    bool stopped_ = false;
    std::string currentFile_;
    int32_t retries_ = 0;
    int32_t lastResult_ = kUploadDone;
};

}  // namespace ZEDI::Kit
