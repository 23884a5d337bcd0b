#include "ZEDI/ConfigService/AnalyticsConfig.h"

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(AnalyticsConfig, Object)

namespace {

const char* const kElementNames[] = {"Analytics", "logging_policy", "upload_policy", "measurement_policy"};

const AnalyticsConfigKey kKeys[] = {
    {"version", kAnalyticsValueReal, 19, kAnalyticsElementRoot},
    {"MAX_LOG_SIZE", kAnalyticsValueInteger, 30, kAnalyticsElementLogging},
    {"MEM_BLOCK_SIZE", kAnalyticsValueInteger, 31, kAnalyticsElementLogging},
    {"MIN_UPLOAD_SIZE", kAnalyticsValueInteger, 32, kAnalyticsElementUpload},
    {"MAX_UPLOAD_INTERVAL", kAnalyticsValueInteger, 33, kAnalyticsElementUpload},
    {"MAX_UPLOAD_QUOTA", kAnalyticsValueInteger, 34, kAnalyticsElementUpload},
    {"CELLULAR_UPLOAD_QUOTA", kAnalyticsValueInteger, 35, kAnalyticsElementUpload},
    {"MEASURE_INTERVAL", kAnalyticsValueInteger, 36, kAnalyticsElementMeasurement},
};

constexpr int32_t kMebibyte = 1 << 20;
constexpr int32_t kHour = 3600;
constexpr int32_t kYear = 365 * 24 * kHour;

const char* ElementName(uint8_t token)
{
    if (token < kAnalyticsElementRoot || token > kAnalyticsElementMeasurement) {
        return nullptr;
    }
    return kElementNames[token - kAnalyticsElementRoot];
}

const char* AttributeName(uint8_t token)
{
    for (const AnalyticsConfigKey& key : kKeys) {
        if (key.token == token) {
            return key.name;
        }
    }
    return nullptr;
}

const char* NoKeyword(uint8_t)
{
    return nullptr;
}

}  // namespace

void AnalyticsConfig::CopyValuesFrom(const AnalyticsConfig& other)
{
    version = other.version;
    loaded = other.loaded;
    maxLogSize = other.maxLogSize;
    memBlockSize = other.memBlockSize;
    minUploadSize = other.minUploadSize;
    maxUploadInterval = other.maxUploadInterval;
    maxUploadQuota = other.maxUploadQuota;
    cellularUploadQuota = other.cellularUploadQuota;
    measureInterval = other.measureInterval;
}

void AnalyticsConfig::ClampPolicies()
{
    maxLogSize = std::clamp(maxLogSize, 4096, 16 * kMebibyte);
    memBlockSize = std::clamp(memBlockSize, 64, 65536);
    minUploadSize = std::clamp(minUploadSize, 1024, 16 * kMebibyte);
    maxUploadInterval = std::clamp(maxUploadInterval, kHour, kYear);
    maxUploadQuota = std::clamp(maxUploadQuota, 0, 100 * kMebibyte);
    cellularUploadQuota = std::clamp(cellularUploadQuota, 0, 100 * kMebibyte);
}

int32_t* AnalyticsConfig::IntegerField(const AnalyticsConfigKey& key)
{
    int32_t* const fields[] = {nullptr,         &maxLogSize,     &memBlockSize,        &minUploadSize,
                               &maxUploadInterval, &maxUploadQuota, &cellularUploadQuota, &measureInterval};
    return fields[&key - kKeys];
}

const AnalyticsConfigKey* FindAnalyticsConfigKey(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    for (const AnalyticsConfigKey& key : kKeys) {
        if (std::strcmp(key.name, name) == 0) {
            return &key;
        }
    }
    return nullptr;
}

uint8_t AnalyticsConfigElementCode(const char* name)
{
    if (name != nullptr) {
        for (uint8_t token = kAnalyticsElementRoot; token <= kAnalyticsElementMeasurement; ++token) {
            if (std::strcmp(ElementName(token), name) == 0) {
                return token;
            }
        }
    }
    return kAnalyticsElementUnknown;
}

const BinaryDocumentTokens& AnalyticsConfigTokens()
{
    static const BinaryDocumentTokens tokens = {ElementName, AttributeName, NoKeyword};
    return tokens;
}

}  // namespace ZEDI::Kit
