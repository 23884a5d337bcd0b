#pragma once
// The usage-analytics policies the configuration service sets: how much the
// diagnostic files may hold, when the in-memory block is written, when a
// file is ready for upload and the monthly upload quotas. Until a document
// has been read the defaults apply and the loaded flag stays 0, which keeps
// analytics off.

#include "ZEDI/Base/KitObject.h"
#include "ZEDI/ConfigService/BinaryDocumentReader.h"

#include <cstdint>

namespace ZEDI::Kit {

enum AnalyticsConfigElement : uint8_t {
    kAnalyticsElementRoot = 16,
    kAnalyticsElementLogging = 17,
    kAnalyticsElementUpload = 18,
    kAnalyticsElementMeasurement = 19,
    kAnalyticsElementUnknown = 255,
};

enum AnalyticsConfigValueType : int32_t {
    kAnalyticsValueInteger = 1,
    kAnalyticsValueReal = 2,
};

struct AnalyticsConfigKey {
    const char* name;
    int32_t valueType;  // AnalyticsConfigValueType
    uint8_t token;
    // The policy element that may set it; the root for "version".
    uint8_t element;
};

class AnalyticsConfig : public Object {
    KIT_DECLARE_TYPE();

public:
    static constexpr int32_t kDefaultMaxLogSize = 204800;
    static constexpr int32_t kDefaultMemBlockSize = 2048;
    static constexpr int32_t kDefaultMinUploadSize = 51200;
    static constexpr int32_t kDefaultMaxUploadInterval = 604800;
    static constexpr int32_t kDefaultMaxUploadQuota = 10485760;
    static constexpr int32_t kDefaultCellularUploadQuota = 1048576;
    static constexpr int32_t kDefaultMeasureInterval = 1000;

    // Version, loaded flag and the seven values; the count stays its own.
    void CopyValuesFrom(const AnalyticsConfig& other);
    // Values from a document are brought into ranges the device can live
    // with, so a broken or hostile document cannot fill the disk or upload
    // without limit.
    void ClampPolicies();
    // The field an integer key of the table sets; null for "version".
    int32_t* IntegerField(const AnalyticsConfigKey& key);

    float version = 0.0f;
    int32_t loaded = 0;
    int32_t maxLogSize = kDefaultMaxLogSize;
    int32_t memBlockSize = kDefaultMemBlockSize;
    int32_t minUploadSize = kDefaultMinUploadSize;
    int32_t maxUploadInterval = kDefaultMaxUploadInterval;
    int32_t maxUploadQuota = kDefaultMaxUploadQuota;
    int32_t cellularUploadQuota = kDefaultCellularUploadQuota;
    int32_t measureInterval = kDefaultMeasureInterval;
};

// Exact, case-sensitive; null for a null or unknown name.
const AnalyticsConfigKey* FindAnalyticsConfigKey(const char* name);
// 16 to 19 for the four element names, 255 otherwise.
uint8_t AnalyticsConfigElementCode(const char* name);

// The compact form's names for analytics documents. Keyword lists have no
// table here: an empty list reads as empty text, any keyword fails.
const BinaryDocumentTokens& AnalyticsConfigTokens();

}  // namespace ZEDI::Kit
