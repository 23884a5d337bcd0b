#include "ZEDI/Analytics/KitAnalytics.h"

#include "ZEDI/Analytics/KitAnalyticsClock.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <mutex>

struct KitAnalyticsEventList {
    std::mutex mutex;
    // Document order; no two share an identifier.
    std::vector<KitAnalyticsEventDefinition> definitions;

    KitAnalyticsEventDefinition* Find(int32_t eventId)
    {
        for (KitAnalyticsEventDefinition& definition : definitions) {
            if (definition.id == eventId) {
                return &definition;
            }
        }
        return nullptr;
    }
};

struct KitAnalyticsRecordStack {
    std::mutex mutex;
    std::vector<KitAnalyticsRecord*> idle;
};

struct KitAnalyticsStore {
    std::mutex mutex;
    KitAnalyticsSink sink = nullptr;
    bool enabled = true;
    std::vector<uint8_t> log;
};

namespace {

constexpr int32_t kMaxEventId = 4095;
constexpr size_t kMaxRecordLength = 4095;
constexpr size_t kHeaderLength = 3;
constexpr uint8_t kTerminator = 0xFF;

template <typename Value>
void AppendBigEndian(KitAnalyticsRecord* record, Value value)
{
    uint8_t bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof bytes);
    if constexpr (std::endian::native == std::endian::little) {
        for (size_t i = sizeof bytes; i > 0; --i) {
            record->bytes.push_back(bytes[i - 1]);
        }
    } else {
        record->bytes.insert(record->bytes.end(), bytes, bytes + sizeof bytes);
    }
}

}  // namespace

KitAnalyticsEventList* KitAnalyticsEventDefinitions()
{
    static KitAnalyticsEventList list;
    return &list;
}

int KitAnalyticsDefineEvent(KitAnalyticsEventList* list, int32_t eventId, const std::vector<int32_t>& types)
{
    if (list == nullptr || eventId < 0 || eventId > kMaxEventId || types.size() > kKitAnalyticsMaxParams) {
        return 0;
    }
    KitAnalyticsEventDefinition definition;
    definition.id = eventId;
    for (const int32_t type : types) {
        definition.parameters.push_back({type, std::string(), std::string()});
    }
    std::lock_guard<std::mutex> lock(list->mutex);
    if (KitAnalyticsEventDefinition* held = list->Find(eventId)) {
        *held = std::move(definition);
    } else {
        list->definitions.push_back(std::move(definition));
    }
    return 1;
}

int KitAnalyticsAddDefinition(KitAnalyticsEventList* list, KitAnalyticsEventDefinition definition)
{
    if (list == nullptr || definition.id < 0 || definition.id > kMaxEventId) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(list->mutex);
    if (list->Find(definition.id) != nullptr) {
        return 0;
    }
    list->definitions.push_back(std::move(definition));
    return 1;
}

size_t KitAnalyticsDefinitionCount(KitAnalyticsEventList* list)
{
    std::lock_guard<std::mutex> lock(list->mutex);
    return list->definitions.size();
}

bool KitAnalyticsFindDefinition(KitAnalyticsEventList* list, int32_t eventId, KitAnalyticsEventDefinition* definition)
{
    std::lock_guard<std::mutex> lock(list->mutex);
    const KitAnalyticsEventDefinition* found = list->Find(eventId);
    if (found != nullptr && definition != nullptr) {
        *definition = *found;
    }
    return found != nullptr;
}

void KitAnalyticsClearDefinitions(KitAnalyticsEventList* list)
{
    std::lock_guard<std::mutex> lock(list->mutex);
    list->definitions.clear();
}

int KitAnalyticsEventIsValid(KitAnalyticsEventList* list, int32_t eventId, const KitAnalyticsParams* params)
{
    if (list == nullptr || params == nullptr || params->count > kKitAnalyticsMaxParams) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(list->mutex);
    const KitAnalyticsEventDefinition* found = list->Find(eventId);
    if (found == nullptr || found->parameters.size() != params->count) {
        return 0;
    }
    for (uint32_t i = 0; i < params->count; ++i) {
        if (params->values[i] == nullptr || params->values[i]->type != found->parameters[i].type) {
            return 0;
        }
    }
    return 1;
}

KitAnalyticsRecordStack* KitAnalyticsRecordPool()
{
    // Never destroyed: records still out at exit come back to a live pool.
    static auto* pool = new KitAnalyticsRecordStack;
    return pool;
}

KitAnalyticsRecord* KitAnalyticsAcquireRecord(KitAnalyticsRecordStack* pool)
{
    std::lock_guard<std::mutex> lock(pool->mutex);
    if (pool->idle.empty()) {
        auto* record = new KitAnalyticsRecord;
        record->bytes.reserve(kMaxRecordLength + 1);
        return record;
    }
    KitAnalyticsRecord* record = pool->idle.back();
    pool->idle.pop_back();
    return record;
}

void KitAnalyticsReleaseRecord(KitAnalyticsRecordStack* pool, KitAnalyticsRecord* record)
{
    std::lock_guard<std::mutex> lock(pool->mutex);
    pool->idle.push_back(record);
}

int KitAnalyticsBeginRecord(KitAnalyticsRecord* record, int32_t eventId)
{
    if (eventId < 0 || eventId > kMaxEventId) {
        return 0;
    }
    record->eventId = eventId;
    record->bytes.assign(kHeaderLength, 0);
    AppendBigEndian(record, KitAnalyticsElapsedTenths());
    return 1;
}

int KitAnalyticsAppendUint32(KitAnalyticsRecord* record, const KitAnalyticsValue* value)
{
    AppendBigEndian(record, static_cast<uint32_t>(value->integer));
    return 1;
}

int KitAnalyticsAddTypedValue(KitAnalyticsRecord* record, const KitAnalyticsValue* value)
{
    record->bytes.push_back(static_cast<uint8_t>(value->integer));
    return 1;
}

int KitAnalyticsAddParameter(KitAnalyticsRecord* record, const KitAnalyticsValue* value)
{
    switch (value->type) {
    case kKitAnalyticsInt8:
    case kKitAnalyticsUint8:
        record->bytes.push_back(static_cast<uint8_t>(value->integer));
        break;
    case kKitAnalyticsInt16:
    case kKitAnalyticsUint16:
        AppendBigEndian(record, static_cast<uint16_t>(value->integer));
        break;
    case kKitAnalyticsInt32:
    case kKitAnalyticsUint32:
        AppendBigEndian(record, static_cast<uint32_t>(value->integer));
        break;
    case kKitAnalyticsFloat:
        AppendBigEndian(record, value->single);
        break;
    case kKitAnalyticsDouble:
        AppendBigEndian(record, value->real);
        break;
    case kKitAnalyticsString: {
        const size_t length = value->text == nullptr ? 0 : std::min<size_t>(std::strlen(value->text), 255);
        record->bytes.push_back(static_cast<uint8_t>(length));
        record->bytes.insert(record->bytes.end(), value->text, value->text + length);
        break;
    }
    case kKitAnalyticsRaw: {
        const auto* bytes = static_cast<const uint8_t*>(value->raw.bytes);
        if (bytes != nullptr) {
            record->bytes.insert(record->bytes.end(), bytes, bytes + value->raw.size);
        }
        break;
    }
    default:
        break;
    }
    return 1;
}

int KitAnalyticsFinishRecord(KitAnalyticsRecord* record)
{
    if (record->bytes.size() < kHeaderLength || record->bytes.size() >= kMaxRecordLength) {
        return 0;
    }
    record->bytes.push_back(kTerminator);
    const uint32_t header = (static_cast<uint32_t>(record->eventId) << 12) | static_cast<uint32_t>(record->bytes.size());
    record->bytes[0] = static_cast<uint8_t>(header >> 16);
    record->bytes[1] = static_cast<uint8_t>(header >> 8);
    record->bytes[2] = static_cast<uint8_t>(header);
    return 1;
}

KitAnalyticsStore* GetKitAnalyticsStore()
{
    static KitAnalyticsStore store;
    return &store;
}

int KitAnalyticsStoreAppend(KitAnalyticsStore* store, const uint8_t* bytes, uint32_t length)
{
    std::unique_lock<std::mutex> lock(store->mutex);
    if (store->sink != nullptr) {
        const KitAnalyticsSink sink = store->sink;
        lock.unlock();
        return sink(bytes, length);
    }
    if (!store->enabled) {
        return 0;
    }
    store->log.insert(store->log.end(), bytes, bytes + length);
    return 1;
}

void KitAnalyticsStoreSetSink(KitAnalyticsStore* store, KitAnalyticsSink sink)
{
    std::lock_guard<std::mutex> lock(store->mutex);
    store->sink = sink;
}

void KitAnalyticsStoreSetEnabled(KitAnalyticsStore* store, bool enabled)
{
    std::lock_guard<std::mutex> lock(store->mutex);
    store->enabled = enabled;
}

std::vector<uint8_t> KitAnalyticsStoreContents(KitAnalyticsStore* store)
{
    std::lock_guard<std::mutex> lock(store->mutex);
    return store->log;
}

void KitAnalyticsStoreClear(KitAnalyticsStore* store)
{
    std::lock_guard<std::mutex> lock(store->mutex);
    store->log.clear();
}
