#include "ZEDI/Markers/TrackableSnapshotPool.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

struct Source {
    int value;
};

int gConstructed = 0;
int gDestroyed = 0;

// The public snapshot classes as the pool sees them: built from a source,
// refreshed and reset, trackables answering their kind and type codes.
class Trackable {
public:
    explicit Trackable(const Source& source) : value(source.value) { ++gConstructed; }
    virtual ~Trackable() { ++gDestroyed; }
    virtual int32_t getType() const = 0;
    bool isOfType(int32_t code) const { return code == kTrackableSnapshotKind; }
    void Refresh(const Source& source)
    {
        value = source.value;
        ++refreshes;
    }
    void Reset() { reset = true; }

    int value;
    int refreshes = 0;
    bool reset = false;
};

template <int32_t Code>
class CodedSnapshot : public Trackable {
public:
    using Trackable::Trackable;
    int32_t getType() const override { return Code; }
};

using ImageTargetSnapshot = CodedSnapshot<kImageTargetSnapshotCode>;
using MultiTargetSnapshot = CodedSnapshot<kMultiTargetSnapshotCode>;
using MarkerSnapshot = CodedSnapshot<kMarkerSnapshotCode>;
using StrangeSnapshot = CodedSnapshot<4>;

class VirtualButtonSnapshot {
public:
    explicit VirtualButtonSnapshot(const Source& source) : value(source.value) {}
    void Refresh(const Source& source) { value = source.value; }
    void Reset() { reset = true; }
    int value;
    bool reset = false;
};

using Pool = TrackableSnapshotPool<Trackable, ImageTargetSnapshot, MultiTargetSnapshot, MarkerSnapshot,
                                   VirtualButtonSnapshot>;

class TrackableSnapshotPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pool::DestroyInstance();
        gConstructed = 0;
        gDestroyed = 0;
    }
    void TearDown() override { Pool::DestroyInstance(); }
};

TEST_F(TrackableSnapshotPoolTest, ReleasedSnapshotComesBackRefreshedFromTheNewSource)
{
    Pool* pool = Pool::GetInstance();
    MarkerSnapshot* first = pool->AcquireMarker(Source{1});
    EXPECT_EQ(first->value, 1);
    pool->ReleaseMarker(first);
    EXPECT_TRUE(first->reset);
    MarkerSnapshot* again = pool->AcquireMarker(Source{2});
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->value, 2);
    EXPECT_EQ(again->refreshes, 1);
    EXPECT_EQ(gConstructed, 1);
    delete again;
}

TEST_F(TrackableSnapshotPoolTest, EachClassHasItsOwnFreeList)
{
    Pool* pool = Pool::GetInstance();
    ImageTargetSnapshot* image = pool->AcquireImageTarget(Source{1});
    pool->ReleaseImageTarget(image);
    MultiTargetSnapshot* multi = pool->AcquireMultiTarget(Source{2});
    EXPECT_NE(static_cast<Trackable*>(multi), static_cast<Trackable*>(image)) << "an empty list allocates";
    EXPECT_EQ(pool->FreeImageTargets(), 1u);
    EXPECT_EQ(pool->FreeMultiTargets(), 0u);
    pool->ReleaseMultiTarget(multi);
    EXPECT_EQ(pool->FreeMultiTargets(), 1u);
}

TEST_F(TrackableSnapshotPoolTest, SteadyTrackingAllocatesNothingPerFrame)
{
    Pool* pool = Pool::GetInstance();
    for (int frame = 0; frame < 50; ++frame) {
        MarkerSnapshot* snapshots[5];
        for (MarkerSnapshot*& snapshot : snapshots) {
            snapshot = pool->AcquireMarker(Source{frame});
        }
        for (MarkerSnapshot* snapshot : snapshots) {
            pool->ReleaseMarker(snapshot);
        }
    }
    EXPECT_EQ(gConstructed, 5);
    EXPECT_EQ(gDestroyed, 0);
}

TEST_F(TrackableSnapshotPoolTest, ReleaseTrackableFollowsTheTypeCode)
{
    Pool* pool = Pool::GetInstance();
    Trackable* image = pool->AcquireImageTarget(Source{1});
    Trackable* multi = pool->AcquireMultiTarget(Source{1});
    Trackable* marker = pool->AcquireMarker(Source{1});
    EXPECT_TRUE(pool->ReleaseTrackable(image));
    EXPECT_TRUE(pool->ReleaseTrackable(multi));
    EXPECT_TRUE(pool->ReleaseTrackable(marker));
    EXPECT_EQ(pool->FreeImageTargets(), 1u);
    EXPECT_EQ(pool->FreeMultiTargets(), 1u);
    EXPECT_EQ(pool->FreeMarkers(), 1u);

    StrangeSnapshot strange(Source{9});
    EXPECT_FALSE(pool->ReleaseTrackable(&strange));
    EXPECT_FALSE(strange.reset) << "a snapshot of another code is left alone";
    EXPECT_FALSE(pool->ReleaseTrackable(nullptr));
    EXPECT_EQ(pool->FreeMarkers(), 1u);
}

TEST_F(TrackableSnapshotPoolTest, VirtualButtonsIgnoreNullAndAreReset)
{
    Pool* pool = Pool::GetInstance();
    pool->ReleaseVirtualButton(nullptr);
    EXPECT_EQ(pool->FreeVirtualButtons(), 0u);
    VirtualButtonSnapshot* button = pool->AcquireVirtualButton(Source{3});
    pool->ReleaseVirtualButton(button);
    EXPECT_TRUE(button->reset);
    EXPECT_EQ(pool->AcquireVirtualButton(Source{4}), button);
    EXPECT_EQ(button->value, 4);
    delete button;
}

TEST_F(TrackableSnapshotPoolTest, DestroyInstanceFreesThePooledSnapshotsAndAFreshPoolFollows)
{
    Pool::DestroyInstance();
    Pool* pool = Pool::GetInstance();
    pool->ReleaseMarker(pool->AcquireMarker(Source{1}));
    pool->ReleaseImageTarget(pool->AcquireImageTarget(Source{1}));
    Pool::DestroyInstance();
    EXPECT_EQ(gDestroyed, 2);
    Pool* fresh = Pool::GetInstance();
    EXPECT_EQ(fresh->FreeMarkers(), 0u);
    EXPECT_EQ(fresh->FreeImageTargets(), 0u);
}

}  // namespace
