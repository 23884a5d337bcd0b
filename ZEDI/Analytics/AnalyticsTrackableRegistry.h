#pragma once
// Once per camera frame the trackables and virtual buttons of the new state
// are compared with the earlier frames and usage events written: trackables
// created, detected, lost and destroyed, buttons created, pressed, released
// and destroyed. Per tracker it counts the trackables lost and the most
// active at once, which the trackers' stop events report and reset.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace ZEDI::Kit {

inline constexpr int32_t kTrackableTypeImageTarget = 1;
inline constexpr int32_t kTrackableTypeMultiTarget = 2;
inline constexpr int32_t kTrackableTypeMarker = 3;

struct AnalyticsButtonView {
    uint32_t id;
    std::string name;
    bool pressed;
};

// One trackable of a frame's state.
struct AnalyticsTrackableView {
    uint32_t id;
    std::string name;
    int32_t type;
    int32_t status;  // 2 not found, 3 detected, 4 tracked
    std::vector<AnalyticsButtonView> buttons;
};

struct AnalyticsFrameView {
    std::vector<AnalyticsTrackableView> all;
    // Types of the trackables active in the frame.
    std::vector<int32_t> activeTypes;
};

// What the active data set knows about its targets.
class AnalyticsDataSetView {
public:
    struct Part {
        uint32_t id;
        std::string name;
        int32_t type;
        std::string targetId;
    };

    virtual ~AnalyticsDataSetView() = default;
    // The target id of its image target with this id; false when it has none.
    virtual bool ImageTargetId(uint32_t id, std::string& targetId) const = 0;
    // The parts of its multi target with this id; false when it has none.
    virtual bool MultiTargetParts(uint32_t id, std::vector<Part>& parts) const = 0;
};

// The code "Trackable Create" carries for a trackable type.
uint32_t AnalyticsTrackableTypeCode(int32_t type);

class AnalyticsTrackableRegistry {
public:
    struct Counters {
        uint16_t lost = 0;
        uint16_t mostAtOnce = 0;
    };

    static AnalyticsTrackableRegistry& getInstance();

    // Nothing happens while analytics is not logging.
    void update(const AnalyticsFrameView& frame, const AnalyticsDataSetView* dataSet);
    // Forgets every trackable (the counters stay).
    void clear();
    // Read and reset by the trackers' stops.
    Counters TakeTargetCounters();
    Counters TakeMarkerCounters();
    size_t recordCount();

private:
    struct Button {
        uint32_t id;
        std::string name;
        bool pressed;
    };
    struct Record {
        uint32_t id;
        std::string name;
        int32_t type;
        int32_t lastStatus;
        std::vector<Button> buttons;
        std::vector<uint32_t> partIds;
    };

    Record* Find(uint32_t id);
    void CreateRecord(const AnalyticsTrackableView& trackable, const AnalyticsDataSetView* dataSet);
    void UpdateButtons(const AnalyticsTrackableView& trackable, Record& record);

    // The camera thread updates while the application thread takes the counters.
    std::mutex mutex_;
    std::vector<Record> records_;
    Counters targets_;
    Counters markers_;
};

}  // namespace ZEDI::Kit
