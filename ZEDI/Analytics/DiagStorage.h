#pragma once
// Keeps usage events on the device until they are uploaded: blocks of
// records go into the newest of a list of diagnostic files ("diag-" + ten
// digits of the creation time + ".bin"), a state file remembers the list
// across runs, and a new file is begun when the versions changed, the newest
// file is large enough to upload or no upload happened for too long. The
// total size is capped by the configuration. Every operation runs under one
// lock, shared by the logging threads and the upload completion.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ZEDI::Kit {

class AnalyticsConfig;
struct AnalyticsDeviceInfo;

enum DiagStorageState : int32_t {
    kDiagStopped = 0,
    kDiagLogging = 2,
    kDiagFull = 3,
    kDiagFailed = 4,
    kDiagPaused = 5,
};

enum DiagFileFlags : uint8_t {
    kDiagFlagFull = 1,
    kDiagFlagWriteFailed = 2,
    kDiagFlagOpen = 4,
};

inline constexpr const char* kDiagStorageStateFile = "diag-storagestate.bin";

// The header a new diagnostic file starts with.
std::vector<uint8_t> DiagFileHeader(const AnalyticsDeviceInfo& info);
// "diag-" + exactly ten digits + ".bin".
bool IsDiagFileName(const std::string& name);

class DiagStorage {
public:
    DiagStorage(const AnalyticsConfig* config, const AnalyticsDeviceInfo* info);

    bool Open();
    bool Resume();
    bool Pause();
    bool Stop();
    void Write(const uint8_t* bytes, uint32_t count);
    // The oldest finished file; empty when none.
    std::string NextUploadFile();
    void RemoveUploaded(const std::string& name);
    uint8_t ReadFlags(uint8_t mask);
    bool SetFlags(uint8_t bits);
    bool ClearFlags(uint8_t bits);
    uint32_t TotalSize();

    int32_t state();
    std::vector<std::string> files();
    uint32_t lastUploadTime();

private:
    bool Begin(bool needNewFile);
    bool NewestMayContinue();
    std::string CreateFile();
    bool ReadStateFile(std::string& libraryVersion, std::string& appVersion);
    void WriteStateFile();
    uint8_t ReadFlagsLocked(uint8_t mask);
    bool WriteFlags(uint8_t flags);
    uint32_t TotalSizeLocked();

    std::recursive_mutex mutex_;
    const AnalyticsConfig* config_;
    const AnalyticsDeviceInfo* info_;
    int32_t state_ = kDiagStopped;
    uint32_t lastUploadTime_ = 0;
    uint32_t totalBytes_ = 0;
    std::vector<std::string> files_;
};

// Whole seconds since 1970 by the kit clock.
uint32_t DiagNowSeconds();

}  // namespace ZEDI::Kit
