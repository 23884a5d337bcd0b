#include "ZEDI/Analytics/KitUsageEvents.h"

#include "ZEDI/Analytics/KitAnalyticsClock.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cmath>

namespace {

constexpr int32_t kTimeBaseEventId = 0;
constexpr int64_t kSecondsPerQuarterHour = 900;

bool NeedsNewTimeBase()
{
    const double tenths = KitAnalyticsElapsedTenthsExact();
    return tenths < 0.0 || tenths > 65535.0 || (static_cast<uint32_t>(tenths) & 0x8000u) != 0;
}

// Appends a finished record to the log; 0 when it could not be built.
template <typename Fill>
int StoreRecord(int32_t eventId, Fill fill)
{
    KitAnalyticsRecordStack* pool = KitAnalyticsRecordPool();
    KitAnalyticsRecord* record = KitAnalyticsAcquireRecord(pool);
    int stored = 0;
    if (KitAnalyticsBeginRecord(record, eventId) != 0) {
        fill(record);
        if (KitAnalyticsFinishRecord(record) != 0) {
            KitAnalyticsStoreAppend(GetKitAnalyticsStore(), record->bytes.data(),
                                    static_cast<uint32_t>(record->bytes.size()));
            stored = 1;
        }
    }
    KitAnalyticsReleaseRecord(pool, record);
    return stored;
}

int StartTimeBase()
{
    const double now = KitClockSeconds();
    KitAnalyticsSetClockStart(now);
    return StoreRecord(kTimeBaseEventId, [now](KitAnalyticsRecord* record) {
        KitAnalyticsValue seconds{};
        seconds.type = kKitAnalyticsUint32;
        seconds.integer = static_cast<int32_t>(static_cast<uint32_t>(std::floor(now)));
        KitAnalyticsAppendUint32(record, &seconds);
        KitAnalyticsValue zone{};
        zone.type = kKitAnalyticsInt8;
        zone.integer = static_cast<int32_t>(KitUtcOffset() / kSecondsPerQuarterHour);
        KitAnalyticsAddTypedValue(record, &zone);
    });
}

int LogWithValues(int32_t eventId, std::initializer_list<const KitAnalyticsValue*> values)
{
    KitAnalyticsParams params{};
    for (const KitAnalyticsValue* value : values) {
        params.values[params.count++] = value;
    }
    return KitAnalyticsLogEvent(eventId, &params);
}

}  // namespace

int KitAnalyticsLogEvent(int32_t eventId, const KitAnalyticsParams* params)
{
    if (KitAnalyticsEventIsValid(KitAnalyticsEventDefinitions(), eventId, params) == 0) {
        return 0;
    }
    if (NeedsNewTimeBase() && StartTimeBase() == 0) {
        return 0;
    }
    return StoreRecord(eventId, [params](KitAnalyticsRecord* record) {
        for (uint32_t i = 0; i < params->count; ++i) {
            KitAnalyticsAddParameter(record, params->values[i]);
        }
    });
}

int KitAnalyticsLogEvent0(int32_t eventId)
{
    return LogWithValues(eventId, {});
}

int KitAnalyticsLogEvent1(int32_t eventId, const KitAnalyticsValue* p1)
{
    return LogWithValues(eventId, {p1});
}

int KitAnalyticsLogEvent2(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2)
{
    return LogWithValues(eventId, {p1, p2});
}

int KitAnalyticsLogEvent3(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2,
                          const KitAnalyticsValue* p3)
{
    return LogWithValues(eventId, {p1, p2, p3});
}

int KitAnalyticsLogEvent4(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2,
                          const KitAnalyticsValue* p3, const KitAnalyticsValue* p4)
{
    return LogWithValues(eventId, {p1, p2, p3, p4});
}

int KitAnalyticsLogEvent5(int32_t eventId, const KitAnalyticsValue* p1, const KitAnalyticsValue* p2,
                          const KitAnalyticsValue* p3, const KitAnalyticsValue* p4, const KitAnalyticsValue* p5)
{
    return LogWithValues(eventId, {p1, p2, p3, p4, p5});
}
