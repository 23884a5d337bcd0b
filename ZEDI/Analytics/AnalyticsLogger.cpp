#include "ZEDI/Analytics/AnalyticsLogger.h"

#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/Analytics/DiagStorage.h"
#include "ZEDI/Analytics/KitAnalytics.h"

namespace ZEDI::Kit {

namespace {

std::mutex loggerMutex;
AnalyticsLogger* theLogger = nullptr;

int AppendToLogger(const uint8_t* bytes, uint32_t count)
{
    return GetAnalyticsLogger()->Append(bytes, count);
}

}  // namespace

AnalyticsLogger::AnalyticsLogger() = default;

AnalyticsLogger::~AnalyticsLogger()
{
    Stop();
    Close();
}

void AnalyticsLogger::SetConnectivityStatus(DiagUploader::ConnectivityFunction function)
{
    connectivity_ = function;
    connectivitySet_ = true;
}

int AnalyticsLogger::Start(const AnalyticsConfig* config)
{
    if (open_ || config == nullptr) {
        return 0;
    }
    config_.CopyValuesFrom(*config);
    if (config_.loaded == 0) {
        return 1;
    }
    storage_ = std::make_unique<DiagStorage>(&config_, GetAnalyticsDeviceInfo());
    if (storage_->Open()) {
        uploader_ = std::make_unique<DiagUploader>(&config_, storage_.get(), GetAnalyticsDeviceInfo());
        if (connectivitySet_) {
            uploader_->SetConnectivityStatus(connectivity_);
        }
        if (uploader_->Start() != 0) {
            open_ = true;
            KitAnalyticsStoreSetSink(GetKitAnalyticsStore(), &AppendToLogger);
            return 1;
        }
    }
    Close();
    return 0;
}

bool AnalyticsLogger::IsLogging()
{
    // Log calls ask from any thread while the main thread may stop.
    std::lock_guard<std::mutex> lock(blockMutex_);
    if (!open_ || storage_ == nullptr) {
        return false;
    }
    const int32_t state = storage_->state();
    return state == kDiagLogging || state == kDiagPaused;
}

int AnalyticsLogger::Append(const uint8_t* bytes, uint32_t count)
{
    std::lock_guard<std::mutex> lock(blockMutex_);
    if (!open_) {
        return 0;
    }
    block_.insert(block_.end(), bytes, bytes + count);
    if (block_.size() >= size_t(config_.memBlockSize)) {
        FlushLocked();
    }
    return 1;
}

void AnalyticsLogger::Flush()
{
    std::lock_guard<std::mutex> lock(blockMutex_);
    FlushLocked();
}

void AnalyticsLogger::FlushLocked()
{
    if (!block_.empty() && storage_ != nullptr) {
        storage_->Write(block_.data(), uint32_t(block_.size()));
    }
    block_.clear();
}

uint32_t AnalyticsLogger::blockSize()
{
    std::lock_guard<std::mutex> lock(blockMutex_);
    return uint32_t(block_.size());
}

int AnalyticsLogger::Pause()
{
    if (!open_) {
        return 0;
    }
    Flush();
    uploader_->Pause();
    storage_->Pause();
    return 1;
}

int AnalyticsLogger::Resume()
{
    if (storage_ == nullptr || uploader_ == nullptr) {
        return 0;
    }
    return storage_->Resume() ? uploader_->Resume() : 0;
}

int AnalyticsLogger::Stop()
{
    if (!open_) {
        return 0;
    }
    Flush();
    open_ = false;
    uploader_->Stop();
    storage_->Stop();
    Close();
    return 1;
}

void AnalyticsLogger::Close()
{
    KitAnalyticsStoreSetSink(GetKitAnalyticsStore(), nullptr);
    uploader_.reset();
    std::lock_guard<std::mutex> lock(blockMutex_);
    storage_.reset();
}

AnalyticsLogger* GetAnalyticsLogger()
{
    std::lock_guard<std::mutex> lock(loggerMutex);
    if (theLogger == nullptr) {
        theLogger = new AnalyticsLogger();
    }
    return theLogger;
}

int DestroyAnalyticsLogger()
{
    std::lock_guard<std::mutex> lock(loggerMutex);
    delete theLogger;
    theLogger = nullptr;
    return 0;
}

}  // namespace ZEDI::Kit
