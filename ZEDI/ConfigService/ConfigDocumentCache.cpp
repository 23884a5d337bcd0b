#include "ZEDI/ConfigService/ConfigDocumentCache.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitTypeRegistry.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/ConfigService/LibraryFiles.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ZEDI::Kit {

namespace {

// Longer refresh periods from a document are taken as a year.
constexpr int32_t kMaxRefreshDays = 365;

char TypeDigit(int32_t type)
{
    return type >= 0 && type <= 9 ? char('0' + type) : '0';
}

}  // namespace

uint64_t ConfigCacheNowMilliseconds()
{
    return uint64_t(KitClockNanoseconds()) / 1000000u;
}

ConfigDocumentStore::ConfigDocumentStore(std::string path) : path_(std::move(path)) {}

bool ConfigDocumentStore::Load(int32_t type, int32_t encoding)
{
    return LoadFile(path_, type, encoding);
}

bool ConfigDocumentStore::LoadFile(const std::string& name, int32_t type, int32_t encoding)
{
    std::vector<uint8_t> bytes;
    if (encoding != kConfigEncodingSealed || !ReadLibraryFile(name, bytes)) {
        return false;
    }
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(bytes.size()), 1);
    if (stream == nullptr) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), stream->Data());
    AddDocument(new ConfigDocument(stream, type, encoding));
    return true;
}

ConfigDocumentCache::ConfigDocumentCache(std::string path) : ConfigDocumentStore(std::move(path)) {}

void ConfigDocumentCache::SetHandlerFactory(ConfigHandlerFactory* factory)
{
    std::lock_guard<std::mutex> lock(mutex_);
    handlerFactory_ = factory;
}

void ConfigDocumentCache::SetRefreshPeriod(uint64_t milliseconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refreshPeriod_ = milliseconds;
}

uint64_t ConfigDocumentCache::refreshPeriod()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return refreshPeriod_;
}

std::string ConfigDocumentCache::DocumentFileName(int32_t type) const
{
    return path_ + "somedata" + TypeDigit(type);
}

std::string ConfigDocumentCache::ExpiryFileName(int32_t type) const
{
    return path_ + "ts" + TypeDigit(type);
}

bool ConfigDocumentCache::Load(int32_t type, int32_t encoding)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return LoadFile(DocumentFileName(type), type, encoding);
}

bool ConfigDocumentCache::IsStale(int32_t type)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<uint8_t> bytes;
    if (!ReadLibraryFile(ExpiryFileName(type), bytes) || bytes.size() != 8) {
        return true;
    }
    uint64_t expiry = 0;
    for (size_t i = 0; i < 8; ++i) {
        expiry |= uint64_t(bytes[i]) << (8 * i);
    }
    return expiry < ConfigCacheNowMilliseconds();
}

bool ConfigDocumentCache::WriteExpiry(int32_t type)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return WriteExpiryLocked(type);
}

bool ConfigDocumentCache::WriteExpiryLocked(int32_t type)
{
    const uint64_t expiry = ConfigCacheNowMilliseconds() + refreshPeriod_;
    uint8_t bytes[8];
    for (size_t i = 0; i < 8; ++i) {
        bytes[i] = uint8_t(expiry >> (8 * i));
    }
    return WriteLibraryFile(ExpiryFileName(type), bytes, sizeof bytes);
}

bool ConfigDocumentCache::Store(const ConfigDocument* document)
{
    if (document == nullptr || document->encoding != kConfigEncodingSealed || document->data == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (handlerFactory_ == nullptr) {
        return false;
    }
    ConfigDocumentHandler* handler = handlerFactory_->CreateHandler(document);
    std::vector<Object*> results;
    const bool accepted = handler != nullptr && handler->Process(results);
    delete handler;
    const bool learnPeriod = refreshPeriod_ == 0;
    for (Object* result : results) {
        result->AddRef();
        if (learnPeriod && result->IsKindOf(DeviceProfile::GetClassType())) {
            const int32_t days = std::clamp(static_cast<DeviceProfile*>(result)->refreshRate, 0, kMaxRefreshDays);
            refreshPeriod_ = uint64_t(days) * uint64_t(kMillisecondsPerDay);
        }
        KitReleaseObject(result);
    }
    if (!accepted) {
        return false;
    }
    return WriteLibraryFile(DocumentFileName(document->type), document->data->Data(), document->data->Length()) &&
           WriteExpiryLocked(document->type);
}

}  // namespace ZEDI::Kit
