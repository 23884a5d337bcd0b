#include "ZEDI/Analytics/DiagUploader.h"

#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitHttpRequest.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/Analytics/DiagStorage.h"
#include "ZEDI/ConfigService/LibraryFiles.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

#include <cstring>
#include <vector>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kStatusOk = 200;

struct Connectivity {
    bool known = false;
    uint8_t status = 0;
};

int32_t LocalMonth()
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    KitLocalDateTime(&year, &month, &day, &hour, &minute, &second);
    return month;
}

// The ten digits after "diag-", or "0" for another name.
std::string TimestampOf(const std::string& name)
{
    return name.compare(0, 5, "diag-") == 0 ? name.substr(5, 10) : "0";
}

void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(uint8_t(value >> shift));
    }
}

uint32_t TakeLittleEndian(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

}  // namespace

DiagUploader::DiagUploader(const AnalyticsConfig* config, DiagStorage* storage, const AnalyticsDeviceInfo* info)
    : config_(config), storage_(storage), info_(info)
{
    const char* extensions = arGetString(kKitStringExtensions);
    if (extensions != nullptr && std::strstr(extensions, kKitExtensionZedi) != nullptr) {
        getStatus_ = reinterpret_cast<ConnectivityFunction>(LookupExtensionFunction("arConnectivityGetStatus"));
    }
}

DiagUploader::~DiagUploader()
{
    Stop();
}

void DiagUploader::SetConnectivityStatus(ConnectivityFunction function)
{
    std::lock_guard<std::mutex> lock(mutex_);
    getStatus_ = function;
}

uint8_t DiagUploader::month()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return month_;
}

uint32_t DiagUploader::monthBytes()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return monthBytes_;
}

uint32_t DiagUploader::monthCellularBytes()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return monthCellularBytes_;
}

bool DiagUploader::uploading()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return uploading_;
}

int DiagUploader::Start()
{
    BeginRun();
    return 1;
}

int DiagUploader::Resume()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = false;
    }
    BeginRun();
    return 1;
}

void DiagUploader::Pause()
{
    CancelRequest();
}

int DiagUploader::Stop()
{
    CancelRequest();
    return 1;
}

void DiagUploader::CancelRequest()
{
    ARHttpRequest_t* request = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        uploading_ = false;
        std::swap(request, request_);
    }
    // No completion follows a cancel; a completion already running finds
    // its request gone and leaves it to this thread.
    if (request != nullptr) {
        KitHttpRequestCancel(request);
        KitHttpRequestDestroy(request);
    }
}

void DiagUploader::ReadUploadState()
{
    std::vector<uint8_t> bytes;
    if (ReadLibraryFile(kDiagUploadStateFile, bytes) && bytes.size() >= 9) {
        month_ = bytes[0];
        monthCellularBytes_ = TakeLittleEndian(&bytes[1]);
        monthBytes_ = TakeLittleEndian(&bytes[5]);
    } else {
        month_ = 0;
    }
    const int32_t now = LocalMonth();
    if (now != month_) {
        month_ = uint8_t(now);
        monthCellularBytes_ = 0;
        monthBytes_ = 0;
        WriteUploadState();
    }
}

void DiagUploader::WriteUploadState()
{
    std::vector<uint8_t> bytes = {month_};
    PutLittleEndian(bytes, monthCellularBytes_);
    PutLittleEndian(bytes, monthBytes_);
    WriteLibraryFile(kDiagUploadStateFile, bytes.data(), bytes.size());
}

bool DiagUploader::OverOtherNetwork()
{
    uint8_t status = 0;
    if (getStatus_ != nullptr && getStatus_(&status) == 0 && (status & 1) == 0) {
        return true;
    }
    status = 0;
    return getStatus_ != nullptr && getStatus_(&status) == 0 && (status & 2) != 0;
}

bool DiagUploader::WithinQuota(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return WithinQuotaLocked(name);
}

bool DiagUploader::WithinQuotaLocked(const std::string& name)
{
    const int64_t size = LibraryFileSize(name);
    const bool total = int64_t(monthBytes_) + size <= config_->maxUploadQuota;
    if (OverOtherNetwork()) {
        return total;
    }
    return total && int64_t(monthCellularBytes_) + size <= config_->cellularUploadQuota;
}

void DiagUploader::BeginRun()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ReadUploadState();
    const std::string name = storage_->NextUploadFile();
    if (name.empty() || !WithinQuotaLocked(name)) {
        return;
    }
    uint8_t status = 0;
    const bool known = getStatus_ != nullptr && getStatus_(&status) == 0;
    if (!(known && (status & 2) != 0)) {
        if (known && (status & 1) == 0) {
            return;
        }
        const int32_t state = storage_->state();
        if (state != kDiagFull && state != kDiagFailed) {
            return;
        }
    }
    if (uploading_) {
        return;
    }
    currentFile_ = name;
    retries_ = 0;
    SendLocked(name, kFirstDelay);
}

bool DiagUploader::SendLocked(const std::string& name, uint32_t delay)
{
    const std::string url = AnalyticsUploadUrl();
    const std::string path = LibraryFileFullPath(name);
    if (url.empty() || path.empty()) {
        return false;
    }
    ARHttpRequest_t* request = KitHttpRequestCreate(url.c_str(), kKitHttpSendBody, kTimeLimit,
                                                    ScaledServiceDelay(delay), &OnHttpDone, this);
    if (request == nullptr) {
        return false;
    }
    const AnalyticsDeviceInfo& info = *info_;
    const std::pair<const char*, const std::string*> headers[] = {
        {"X-Zedi-Sdk-Version", &info.libraryVersion},
        {"X-Zedi-App-Id", &info.appId},
        {"X-Zedi-App-Version", &info.appVersion},
        {"X-Zedi-Device-Id", &info.deviceId},
        {"X-Zedi-Device-Manufacturer", &info.manufacturer},
        {"X-Zedi-Device-Model", &info.modelName},
        {"X-Zedi-Os-Type", &info.osName},
        {"X-Zedi-Os-Version", &info.osVersion},
        {"X-Zedi-Os-Kernel-Version", &info.kernelVersion},
        {"X-Zedi-Market-Id", &info.marketId},
        {"X-Zedi-Software-Env-Type", &info.softwareEnvType},
    };
    for (const auto& [header, value] : headers) {
        KitHttpRequestAddHeader(request, header, value->c_str());
    }
    if (info.softwareEnvType != "native") {
        KitHttpRequestAddHeader(request, "X-Zedi-Software-Env-Version", info.softwareEnvVersion.c_str());
        KitHttpRequestAddHeader(request, "X-Zedi-Sdk-Wrapper-Type", info.wrapperType.c_str());
        KitHttpRequestAddHeader(request, "X-Zedi-Sdk-Wrapper-Version", info.wrapperVersion.c_str());
    }
    KitHttpRequestAddHeader(request, "X-Zedi-LogFile-Timestamp", TimestampOf(name).c_str());
    const KitFilePath body{path.c_str(), nullptr};
    if (KitHttpRequestSetBody(request, &body, "application/octet-stream") != 0 || KitHttpRequestSend(request) != 0) {
        KitHttpRequestDestroy(request);
        return false;
    }
    request_ = request;
    uploading_ = true;
    return true;
}

void DiagUploader::OnHttpDone(int32_t status, uint8_t* body, uint32_t, char* contentType, char* contentEncoding,
                              int32_t error, void* userData)
{
    KitSystemFree(body);
    KitSystemFree(contentType);
    KitSystemFree(contentEncoding);
    int32_t result = kUploadGiveUp;
    if (error == 0 && status == kStatusOk) {
        result = kUploadDone;
    } else if (error != 0 || status == 0 || status == 500 || status == 503) {
        result = kUploadRetry;
    }
    auto* uploader = static_cast<DiagUploader*>(userData);
    ARHttpRequest_t* finished = nullptr;
    {
        std::lock_guard<std::mutex> lock(uploader->mutex_);
        std::swap(finished, uploader->request_);
        if (finished != nullptr) {
            uploader->OnUploadDone(result);
        }
    }
    // From its own thread the request is destroyed once this returns.
    if (finished != nullptr) {
        KitHttpRequestDestroy(finished);
    }
}

void DiagUploader::OnUploadDone(int32_t result)
{
    uploading_ = false;
    lastResult_ = result;
    uint32_t delay = 0;
    if (result == kUploadRetry) {
        if (++retries_ > 1) {
            return;
        }
        delay = kRetryDelay;
    } else if (result == kUploadGiveUp) {
        return;
    }
    if (stopped_) {
        return;
    }
    if (result == kUploadDone) {
        const uint32_t size = LibraryFileSize(currentFile_);
        monthBytes_ += size;
        if (!OverOtherNetwork()) {
            monthCellularBytes_ += size;
        }
        WriteUploadState();
        storage_->RemoveUploaded(currentFile_);
    }
    currentFile_ = storage_->NextUploadFile();
    if (!currentFile_.empty() && WithinQuotaLocked(currentFile_) && !uploading_) {
        SendLocked(currentFile_, delay);
    }
}

}  // namespace ZEDI::Kit
