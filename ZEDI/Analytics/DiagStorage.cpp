#include "ZEDI/Analytics/DiagStorage.h"

#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/ConfigService/LibraryFiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace ZEDI::Kit {

namespace {

constexpr int64_t kFlagsOffset = 4;
constexpr uint8_t kAllFlags = 7;
constexpr size_t kMaxText = 255;

void AppendText(std::vector<uint8_t>& bytes, const std::string& text)
{
    const size_t length = std::min(text.size(), kMaxText);
    bytes.push_back(uint8_t(length));
    bytes.insert(bytes.end(), text.begin(), text.begin() + long(length));
}

// One length byte and that many characters; false when they are not all there.
bool TakeText(const std::vector<uint8_t>& bytes, size_t& position, std::string& text)
{
    if (position >= bytes.size() || bytes.size() - position - 1 < bytes[position]) {
        return false;
    }
    const size_t length = bytes[position];
    const auto* start = reinterpret_cast<const char*>(bytes.data() + position + 1);
    text.assign(start, std::find(start, start + length, '\0'));
    position += 1 + length;
    return true;
}

}  // namespace

uint32_t DiagNowSeconds()
{
    return uint32_t(std::floor(KitClockSeconds()));
}

std::vector<uint8_t> DiagFileHeader(const AnalyticsDeviceInfo& info)
{
    std::vector<uint8_t> header;
    for (int shift = 24; shift >= 0; shift -= 8) {
        header.push_back(uint8_t(info.libraryVersionNumber >> shift));
    }
    header.push_back(0);
    AppendText(header, info.osName);
    AppendText(header, info.osVersion);
    AppendText(header, info.appId);
    AppendText(header, info.appVersion);
    header.push_back(uint8_t(info.deviceIdKind));
    header.insert(header.end(), info.deviceIdRaw.begin(), info.deviceIdRaw.end());
    AppendText(header, info.manufacturer);
    AppendText(header, info.modelName);
    header.push_back(0);
    header.push_back(0);
    return header;
}

bool IsDiagFileName(const std::string& name)
{
    if (name.size() != 19 || name.compare(0, 5, "diag-") != 0 || name.compare(15, 4, ".bin") != 0) {
        return false;
    }
    return std::all_of(name.begin() + 5, name.begin() + 15, [](char c) { return std::isdigit(uint8_t(c)) != 0; });
}

DiagStorage::DiagStorage(const AnalyticsConfig* config, const AnalyticsDeviceInfo* info) : config_(config), info_(info)
{
}

int32_t DiagStorage::state()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return state_;
}

std::vector<std::string> DiagStorage::files()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return files_;
}

uint32_t DiagStorage::lastUploadTime()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return lastUploadTime_;
}

bool DiagStorage::Open()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (state_ == kDiagLogging || state_ == kDiagPaused) {
        return false;
    }
    std::string libraryVersion;
    std::string appVersion;
    const bool read = ReadStateFile(libraryVersion, appVersion);
    const bool sameVersions = read && libraryVersion == info_->libraryVersion && appVersion == info_->appVersion;
    return Begin(!(sameVersions && NewestMayContinue()));
}

bool DiagStorage::Resume()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (state_ == kDiagStopped || state_ == kDiagLogging) {
        return false;
    }
    bool needNewFile = true;
    if (state_ == kDiagPaused) {
        if (files_.empty()) {
            needNewFile = false;
        } else if (ReadFlagsLocked(kAllFlags) == 0) {
            needNewFile = LibraryFileSize(files_.back()) >= uint32_t(config_->minUploadSize) ||
                          DiagNowSeconds() - lastUploadTime_ >= uint32_t(config_->maxUploadInterval);
        }
    }
    return Begin(needNewFile);
}

bool DiagStorage::Begin(bool needNewFile)
{
    totalBytes_ = TotalSizeLocked();
    if (totalBytes_ > uint32_t(config_->maxLogSize)) {
        state_ = kDiagFull;
        return true;
    }
    if (needNewFile) {
        const std::string name = CreateFile();
        if (name.empty()) {
            state_ = kDiagFailed;
            return true;
        }
        files_.push_back(name);
        WriteStateFile();
    }
    SetFlags(kDiagFlagOpen);
    state_ = kDiagLogging;
    return true;
}

bool DiagStorage::NewestMayContinue()
{
    return !files_.empty() && ReadFlagsLocked(kAllFlags) == 0 &&
           LibraryFileSize(files_.back()) < uint32_t(config_->minUploadSize) &&
           DiagNowSeconds() - lastUploadTime_ < uint32_t(config_->maxUploadInterval);
}

bool DiagStorage::Pause()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (state_ == kDiagLogging) {
        ClearFlags(kDiagFlagOpen);
    }
    state_ = kDiagPaused;
    return true;
}

bool DiagStorage::Stop()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (state_ == kDiagLogging) {
        ClearFlags(kDiagFlagOpen);
    }
    state_ = kDiagStopped;
    return true;
}

std::string DiagStorage::CreateFile()
{
    const std::vector<uint8_t> header = DiagFileHeader(*info_);
    // Two files begun within one second get the next free second.
    uint32_t now = DiagNowSeconds();
    char name[32];
    do {
        std::snprintf(name, sizeof name, "diag-%10u.bin", now++);
    } while (LibraryFileExists(name));
    if (!AppendLibraryFile(name, header.data(), header.size())) {
        return std::string();
    }
    totalBytes_ += uint32_t(header.size());
    return name;
}

void DiagStorage::Write(const uint8_t* bytes, uint32_t count)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if ((state_ != kDiagLogging && state_ != kDiagPaused) || files_.empty()) {
        return;
    }
    if (!AppendLibraryFile(files_.back(), bytes, count)) {
        SetFlags(kDiagFlagWriteFailed);
        state_ = kDiagFailed;
        ClearFlags(kDiagFlagOpen);
        return;
    }
    totalBytes_ += count;
    if (totalBytes_ > uint32_t(config_->maxLogSize)) {
        SetFlags(kDiagFlagFull);
        state_ = kDiagFull;
        ClearFlags(kDiagFlagOpen);
    } else if (state_ == kDiagPaused) {
        ClearFlags(kDiagFlagOpen);
    }
}

std::string DiagStorage::NextUploadFile()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (files_.size() >= 2 || (files_.size() == 1 && (state_ == kDiagFull || state_ == kDiagFailed))) {
        return files_.front();
    }
    return std::string();
}

void DiagStorage::RemoveUploaded(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (files_.empty() || name != files_.front()) {
        return;
    }
    if (LibraryFileExists(name)) {
        const uint32_t size = LibraryFileSize(name);
        totalBytes_ = size >= totalBytes_ ? 0 : totalBytes_ - size;
        RemoveLibraryFile(name);
    }
    files_.erase(files_.begin());
    lastUploadTime_ = DiagNowSeconds();
    WriteStateFile();
}

uint8_t DiagStorage::ReadFlags(uint8_t mask)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return ReadFlagsLocked(mask);
}

uint8_t DiagStorage::ReadFlagsLocked(uint8_t mask)
{
    if (files_.empty()) {
        return 0;
    }
    const KitFilePath path = LibraryFilePath(files_.back());
    KitFile* file = KitFileOpen(&path, kKitFileRead | kKitFileBinary);
    if (file == nullptr) {
        return 0;
    }
    uint8_t flags = 0;
    if (KitFileSeek(file, kFlagsOffset, kKitSeekStart) != 0 || KitFileRead(file, &flags, 1, 1) != 1) {
        flags = 0;
    }
    KitFileClose(file);
    return flags & kAllFlags & mask;
}

bool DiagStorage::WriteFlags(uint8_t flags)
{
    const KitFilePath path = LibraryFilePath(files_.back());
    KitFile* file = KitFileOpen(&path, kKitFileUpdate | kKitFileBinary);
    if (file == nullptr) {
        return false;
    }
    const bool written = KitFileSeek(file, kFlagsOffset, kKitSeekStart) == 0 && KitFileWrite(file, &flags, 1, 1) == 1;
    KitFileClose(file);
    return written;
}

bool DiagStorage::SetFlags(uint8_t bits)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return !files_.empty() && WriteFlags(ReadFlagsLocked(kAllFlags) | (bits & kAllFlags));
}

bool DiagStorage::ClearFlags(uint8_t bits)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return !files_.empty() && WriteFlags(ReadFlagsLocked(kAllFlags) & uint8_t(~(bits & kAllFlags)));
}

uint32_t DiagStorage::TotalSize()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return TotalSizeLocked();
}

uint32_t DiagStorage::TotalSizeLocked()
{
    uint32_t total = 0;
    for (const std::string& name : files_) {
        total += LibraryFileSize(name);
    }
    return total;
}

bool DiagStorage::ReadStateFile(std::string& libraryVersion, std::string& appVersion)
{
    std::vector<uint8_t> bytes;
    if (!ReadLibraryFile(kDiagStorageStateFile, bytes)) {
        return false;
    }
    size_t position = 0;
    if (!TakeText(bytes, position, libraryVersion) || !TakeText(bytes, position, appVersion) ||
        bytes.size() - position < 4) {
        lastUploadTime_ = 0;
        return false;
    }
    lastUploadTime_ = uint32_t(bytes[position]) | uint32_t(bytes[position + 1]) << 8 |
                      uint32_t(bytes[position + 2]) << 16 | uint32_t(bytes[position + 3]) << 24;
    position += 4;
    files_.clear();
    while (position < bytes.size()) {
        std::string name;
        if (!TakeText(bytes, position, name)) {
            return false;
        }
        // Only names this storage makes are uploaded and deleted later.
        if (IsDiagFileName(name)) {
            files_.push_back(name);
        }
    }
    return true;
}

void DiagStorage::WriteStateFile()
{
    if (lastUploadTime_ == 0) {
        lastUploadTime_ = DiagNowSeconds();
    }
    std::vector<uint8_t> bytes;
    AppendText(bytes, info_->libraryVersion);
    AppendText(bytes, info_->appVersion);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(uint8_t(lastUploadTime_ >> shift));
    }
    for (const std::string& name : files_) {
        AppendText(bytes, name);
    }
    WriteLibraryFile(kDiagStorageStateFile, bytes.data(), bytes.size());
}

}  // namespace ZEDI::Kit
