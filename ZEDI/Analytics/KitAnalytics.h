#pragma once
// The analytics services behind usage-event recording: event definitions,
// pooled binary event records and the in-memory analytics log.
//
// A record is big-endian throughout: a 24-bit header (event identifier in
// bits 23-12, total length in bits 11-0), the 16-bit elapsed time in tenths
// of seconds, the parameter values without tags, and a 0xFF terminator.

#include <cstdint>
#include <string>
#include <vector>

enum KitAnalyticsType : int32_t {
    kKitAnalyticsInt8 = 0,
    kKitAnalyticsUint8 = 1,
    kKitAnalyticsInt16 = 2,
    kKitAnalyticsUint16 = 3,
    kKitAnalyticsInt32 = 4,
    kKitAnalyticsUint32 = 5,
    kKitAnalyticsFloat = 6,
    kKitAnalyticsDouble = 7,
    kKitAnalyticsString = 8,
    kKitAnalyticsRaw = 9,
};

struct KitAnalyticsValue {
    int32_t type;  // KitAnalyticsType
    union {
        int32_t integer;  // codes 0 to 5; the narrow types use the low bits
        float single;
        double real;
        const char* text;  // may be null
        struct {
            const void* bytes;
            uint32_t size;
        } raw;
    };
};

inline constexpr uint32_t kKitAnalyticsMaxParams = 5;

struct KitAnalyticsParams {
    uint32_t count;
    const KitAnalyticsValue* values[kKitAnalyticsMaxParams];
};

struct KitAnalyticsParameterDefinition {
    int32_t type;  // KitAnalyticsType
    std::string name;
    std::string description;
};

struct KitAnalyticsEventDefinition {
    int32_t id = 0;
    std::string name;
    std::string description;
    // In the order of the values in the encoded event.
    std::vector<KitAnalyticsParameterDefinition> parameters;
};

// The event registry: the definitions in document order, under one lock.
struct KitAnalyticsEventList;
KitAnalyticsEventList* KitAnalyticsEventDefinitions();
// Defines (or redefines) an event by its parameter types; 0 for a bad
// identifier or too many parameters.
int KitAnalyticsDefineEvent(KitAnalyticsEventList* list, int32_t eventId, const std::vector<int32_t>& types);
// Appends a definition; 0 for a bad identifier or one already defined.
int KitAnalyticsAddDefinition(KitAnalyticsEventList* list, KitAnalyticsEventDefinition definition);
size_t KitAnalyticsDefinitionCount(KitAnalyticsEventList* list);
// Copies the definition out when there is one.
bool KitAnalyticsFindDefinition(KitAnalyticsEventList* list, int32_t eventId, KitAnalyticsEventDefinition* definition);
// Forgets every definition.
void KitAnalyticsClearDefinitions(KitAnalyticsEventList* list);
int KitAnalyticsEventIsValid(KitAnalyticsEventList* list, int32_t eventId, const KitAnalyticsParams* params);

struct KitAnalyticsRecord {
    int32_t eventId = 0;
    std::vector<uint8_t> bytes;
};

// The pool of reusable records (never freed).
struct KitAnalyticsRecordStack;
KitAnalyticsRecordStack* KitAnalyticsRecordPool();
KitAnalyticsRecord* KitAnalyticsAcquireRecord(KitAnalyticsRecordStack* pool);
void KitAnalyticsReleaseRecord(KitAnalyticsRecordStack* pool, KitAnalyticsRecord* record);

// Starts the record with an empty header and the elapsed time of the
// analytics clock; 0 for an identifier above 4095.
int KitAnalyticsBeginRecord(KitAnalyticsRecord* record, int32_t eventId);
int KitAnalyticsAppendUint32(KitAnalyticsRecord* record, const KitAnalyticsValue* value);
// Appends the low byte of an INT8 value.
int KitAnalyticsAddTypedValue(KitAnalyticsRecord* record, const KitAnalyticsValue* value);
// Appends a value by its type code; an unknown code appends nothing.
int KitAnalyticsAddParameter(KitAnalyticsRecord* record, const KitAnalyticsValue* value);
// Writes the header and the terminator; 0 when the record would exceed 4095 bytes.
int KitAnalyticsFinishRecord(KitAnalyticsRecord* record);

struct KitAnalyticsStore;
KitAnalyticsStore* GetKitAnalyticsStore();
// 0 and nothing stored while the store is disabled.
int KitAnalyticsStoreAppend(KitAnalyticsStore* store, const uint8_t* bytes, uint32_t length);
// While a sink is set, records go to it (the analytics logger) instead of
// the in-memory log; null removes it.
using KitAnalyticsSink = int (*)(const uint8_t* bytes, uint32_t length);
void KitAnalyticsStoreSetSink(KitAnalyticsStore* store, KitAnalyticsSink sink);
void KitAnalyticsStoreSetEnabled(KitAnalyticsStore* store, bool enabled);
// A copy of the log; emptying the log.
std::vector<uint8_t> KitAnalyticsStoreContents(KitAnalyticsStore* store);
void KitAnalyticsStoreClear(KitAnalyticsStore* store);
