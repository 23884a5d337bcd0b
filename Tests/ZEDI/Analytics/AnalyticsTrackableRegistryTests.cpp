#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"

#include "Tests/ZEDI/Analytics/AnalyticsEventLog.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

using Event = AnalyticsEvent;

class DataSet : public AnalyticsDataSetView {
public:
    bool ImageTargetId(uint32_t id, std::string& targetId) const override
    {
        if (id != 1) {
            return false;
        }
        targetId = "T";
        return true;
    }
    bool MultiTargetParts(uint32_t id, std::vector<Part>& parts) const override
    {
        if (id != 5) {
            return false;
        }
        parts = {{6, "p", kTrackableTypeImageTarget, "P"}, {7, "q", 9, ""}, {8, "r", kTrackableTypeImageTarget, "R"}};
        return true;
    }
};

AnalyticsTrackableView Trackable(uint32_t id, int32_t type, int32_t status, std::vector<AnalyticsButtonView> buttons = {})
{
    return {id, "t" + std::to_string(id), type, status, std::move(buttons)};
}

class AnalyticsTrackableRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log_ = std::make_unique<AnalyticsEventLog>(folders_);
        registry().clear();
        registry().TakeMarkerCounters();
        registry().TakeTargetCounters();
    }
    void TearDown() override
    {
        registry().clear();
        log_.reset();
    }
    static AnalyticsTrackableRegistry& registry() { return AnalyticsTrackableRegistry::getInstance(); }

    std::vector<Event> Events() { return log_->Take(); }
    void Frame(std::vector<AnalyticsTrackableView> all, std::vector<int32_t> active = {})
    {
        registry().update({std::move(all), std::move(active)}, &dataSet_);
    }

    KitFileTestFolders folders_;
    std::unique_ptr<AnalyticsEventLog> log_;
    DataSet dataSet_;
};

}  // namespace

TEST_F(AnalyticsTrackableRegistryTest, TrackablesAppearAreFoundLostAndVanish)
{
    Frame({Trackable(1, kTrackableTypeImageTarget, 4)}, {kTrackableTypeImageTarget});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventTrackableCreate, {2, 't', '1', 1, 0, 1, 1, 'T'}}}));
    Frame({Trackable(1, kTrackableTypeImageTarget, 4)}, {kTrackableTypeImageTarget});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventTrackableDetected, {0, 1}}})) << "detected in the next frame";
    Frame({Trackable(1, kTrackableTypeImageTarget, 2)});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventTrackableLost, {0, 1}}}));
    Frame({Trackable(1, kTrackableTypeImageTarget, 2)});
    EXPECT_TRUE(Events().empty());
    Frame({});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventTrackableDestroy, {0, 1}}}));
    EXPECT_EQ(registry().recordCount(), 0u);
    const AnalyticsTrackableRegistry::Counters targets = registry().TakeTargetCounters();
    EXPECT_EQ(targets.lost, 1);
    EXPECT_EQ(targets.mostAtOnce, 1);
    EXPECT_EQ(registry().TakeTargetCounters().lost, 0) << "taking the counters resets them";
}

TEST_F(AnalyticsTrackableRegistryTest, MarkersCountApart)
{
    Frame({Trackable(2, kTrackableTypeMarker, 3), Trackable(3, kTrackableTypeMarker, 3)},
          {kTrackableTypeMarker, kTrackableTypeMarker});
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_EQ(registry().TakeMarkerCounters().mostAtOnce, 2);
    Frame({Trackable(2, kTrackableTypeMarker, 3), Trackable(3, kTrackableTypeMarker, 3)});
    Frame({Trackable(2, kTrackableTypeMarker, 2), Trackable(3, kTrackableTypeMarker, 3)});
    const std::vector<Event> events = Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), (Event{kEventTrackableLost, {0, 2}}));
    const AnalyticsTrackableRegistry::Counters markers = registry().TakeMarkerCounters();
    EXPECT_EQ(markers.lost, 1);
    EXPECT_EQ(registry().TakeTargetCounters().lost, 0);
}

TEST_F(AnalyticsTrackableRegistryTest, MultiTargetPartsComeAndGoWithIt)
{
    Frame({Trackable(5, kTrackableTypeMultiTarget, 2)});
    const std::vector<Event> created = Events();
    ASSERT_EQ(created.size(), 2u) << "parts up to the first that is not an image target";
    EXPECT_EQ(created[0].values[0], 2u);
    EXPECT_EQ(created[1], (Event{kEventTrackableCreate, {1, 'p', 1, 0, 6, 1, 'P'}}));
    Frame({});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventTrackableDestroy, {0, 6}}, {kEventTrackableDestroy, {0, 5}}}));
}

TEST_F(AnalyticsTrackableRegistryTest, VirtualButtons)
{
    Frame({Trackable(1, kTrackableTypeImageTarget, 2, {{9, "b", false}})});
    const std::vector<Event> created = Events();
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[1], (Event{kEventVirtualButtonCreate, {1, 'b', 0, 9, 0, 1}}));
    Frame({Trackable(1, kTrackableTypeImageTarget, 2, {{9, "b", false}})});
    EXPECT_TRUE(Events().empty());
    Frame({Trackable(1, kTrackableTypeImageTarget, 2, {{9, "b", true}})});
    Frame({Trackable(1, kTrackableTypeImageTarget, 2, {{9, "b", true}})});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventVirtualButtonPress, {0, 9}}})) << "one press for two frames";
    Frame({Trackable(1, kTrackableTypeImageTarget, 2, {{9, "b", false}})});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventVirtualButtonRelease, {0, 9}}}));
    Frame({Trackable(1, kTrackableTypeImageTarget, 2)});
    EXPECT_EQ(Events(), (std::vector<Event>{{kEventVirtualButtonDestroy, {0, 9}}}));
}

TEST_F(AnalyticsTrackableRegistryTest, NothingChangesWhileAnalyticsIsOff)
{
    GetAnalyticsLogger()->Stop();
    Frame({Trackable(1, kTrackableTypeImageTarget, 4)}, {kTrackableTypeImageTarget});
    EXPECT_EQ(registry().recordCount(), 0u);
    EXPECT_EQ(registry().TakeTargetCounters().mostAtOnce, 0);
    EXPECT_EQ(AnalyticsTrackableTypeCode(3), 4u);
    EXPECT_EQ(AnalyticsTrackableTypeCode(7), 255u);
}
