#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"

#include <algorithm>
#include <utility>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kStatusDetected = 3;

bool Seen(int32_t status)
{
    return status >= kStatusDetected;
}

}  // namespace

uint32_t AnalyticsTrackableTypeCode(int32_t type)
{
    switch (type) {
    case 0:
    case kTrackableTypeImageTarget:
    case kTrackableTypeMultiTarget:
        return uint32_t(type);
    case kTrackableTypeMarker:
        return 4;
    default:
        return 255;
    }
}

AnalyticsTrackableRegistry& AnalyticsTrackableRegistry::getInstance()
{
    static AnalyticsTrackableRegistry registry;
    return registry;
}

AnalyticsTrackableRegistry::Record* AnalyticsTrackableRegistry::Find(uint32_t id)
{
    for (Record& record : records_) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

void AnalyticsTrackableRegistry::CreateRecord(const AnalyticsTrackableView& trackable,
                                              const AnalyticsDataSetView* dataSet)
{
    std::string targetId;
    if (trackable.type == kTrackableTypeImageTarget && dataSet != nullptr) {
        dataSet->ImageTargetId(trackable.id, targetId);
    }
    LogTrackableCreate(trackable.name.c_str(), AnalyticsTrackableTypeCode(trackable.type), trackable.id & 0xFFFF,
                       targetId.c_str());
    Record record{trackable.id, trackable.name, trackable.type, 0, {}, {}};
    std::vector<AnalyticsDataSetView::Part> parts;
    if (trackable.type == kTrackableTypeMultiTarget && dataSet != nullptr &&
        dataSet->MultiTargetParts(trackable.id, parts)) {
        for (const AnalyticsDataSetView::Part& part : parts) {
            if (part.type != kTrackableTypeImageTarget) {
                break;
            }
            LogTrackableCreate(part.name.c_str(), kTrackableTypeImageTarget, part.id & 0xFFFF, part.targetId.c_str());
            record.partIds.push_back(part.id);
        }
    }
    records_.push_back(std::move(record));
}

void AnalyticsTrackableRegistry::UpdateButtons(const AnalyticsTrackableView& trackable, Record& record)
{
    for (const AnalyticsButtonView& button : trackable.buttons) {
        auto held = std::find_if(record.buttons.begin(), record.buttons.end(),
                                 [&](const Button& b) { return b.id == button.id; });
        if (held == record.buttons.end()) {
            LogVirtualButtonCreate(button.name.c_str(), button.id & 0xFFFF, trackable.id & 0xFFFF);
            record.buttons.push_back({button.id, button.name, false});
            continue;
        }
        if (button.pressed != held->pressed) {
            if (button.pressed) {
                LogVirtualButtonPress(button.id & 0xFFFF);
            } else {
                LogVirtualButtonRelease(button.id & 0xFFFF);
            }
            held->pressed = button.pressed;
        }
    }
    std::erase_if(record.buttons, [&](const Button& held) {
        const bool present = std::any_of(trackable.buttons.begin(), trackable.buttons.end(),
                                         [&](const AnalyticsButtonView& b) { return b.id == held.id; });
        if (!present) {
            LogVirtualButtonDestroy(held.id & 0xFFFF);
        }
        return !present;
    });
}

void AnalyticsTrackableRegistry::update(const AnalyticsFrameView& frame, const AnalyticsDataSetView* dataSet)
{
    if (!GetAnalyticsLogger()->IsLogging()) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (const AnalyticsTrackableView& trackable : frame.all) {
        Record* record = Find(trackable.id);
        if (record == nullptr) {
            CreateRecord(trackable, dataSet);
            continue;
        }
        if (Seen(trackable.status) && !Seen(record->lastStatus)) {
            LogTrackableDetected(trackable.id & 0xFFFF);
        } else if (!Seen(trackable.status) && Seen(record->lastStatus)) {
            LogTrackableLost(trackable.id & 0xFFFF);
            Counters& counters = trackable.type == kTrackableTypeMarker ? markers_ : targets_;
            if (trackable.type == kTrackableTypeMarker || trackable.type == kTrackableTypeImageTarget ||
                trackable.type == kTrackableTypeMultiTarget) {
                ++counters.lost;
            }
        }
        record->lastStatus = trackable.status;
    }
    std::erase_if(records_, [&](const Record& record) {
        const bool present = std::any_of(frame.all.begin(), frame.all.end(),
                                         [&](const AnalyticsTrackableView& t) { return t.id == record.id; });
        if (!present) {
            for (const uint32_t part : record.partIds) {
                LogTrackableDestroy(part & 0xFFFF);
            }
            LogTrackableDestroy(record.id & 0xFFFF);
        }
        return !present;
    });
    for (const AnalyticsTrackableView& trackable : frame.all) {
        Record* record = trackable.type == kTrackableTypeImageTarget ? Find(trackable.id) : nullptr;
        if (record != nullptr) {
            UpdateButtons(trackable, *record);
        }
    }
    const auto markers = uint16_t(std::count(frame.activeTypes.begin(), frame.activeTypes.end(), kTrackableTypeMarker));
    const auto targets = uint16_t(std::count_if(frame.activeTypes.begin(), frame.activeTypes.end(), [](int32_t type) {
        return type == kTrackableTypeImageTarget || type == kTrackableTypeMultiTarget;
    }));
    markers_.mostAtOnce = std::max(markers_.mostAtOnce, markers);
    targets_.mostAtOnce = std::max(targets_.mostAtOnce, targets);
}

void AnalyticsTrackableRegistry::clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
}

AnalyticsTrackableRegistry::Counters AnalyticsTrackableRegistry::TakeTargetCounters()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(targets_, Counters());
}

AnalyticsTrackableRegistry::Counters AnalyticsTrackableRegistry::TakeMarkerCounters()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(markers_, Counters());
}

size_t AnalyticsTrackableRegistry::recordCount()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return records_.size();
}

}  // namespace ZEDI::Kit
