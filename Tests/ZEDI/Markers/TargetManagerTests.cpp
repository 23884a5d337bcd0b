#include "ZEDI/Markers/TargetManager.h"

#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerHandle.h"
#include "ZEDI/Markers/Target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

constexpr float kSize[2] = {50.0f, 50.0f};

// A manager with markers the test owns: targets do not own their markers.
class TargetManagerTest : public ::testing::Test {
protected:
    TargetManagerTest() : manager(TargetManagerDefault::Create()) {}

    Marker* FrameMarker(int32_t id) { return Keep(MarkerFrameSimpleId::Create(id, kSize)); }
    Marker* SimpleMarker(int32_t id) { return Keep(MarkerSimpleId::Create(id, kSize)); }
    Marker* Keep(Marker* marker)
    {
        markers.emplace_back(marker);
        return marker;
    }
    Target* TargetOf(Marker* marker) { return static_cast<Target*>(marker->target); }
    Target* Make(const char* name, Marker* marker)
    {
        manager->CreateSingleMarkerTarget(name, marker);
        return TargetOf(marker);
    }

    std::vector<std::unique_ptr<Marker>> markers;
    std::unique_ptr<TargetManagerDefault> manager;
};

TEST_F(TargetManagerTest, MarkersAreFoundByKindAndIdentifier)
{
    Marker* frame = FrameMarker(7);
    Marker* simple = SimpleMarker(7);
    Target* target = Make("frame", frame);
    Make("simple", simple);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsKindOf(TargetSingleMarker::GetClassType()));
    EXPECT_EQ(static_cast<TargetSingleMarker*>(target)->GetMarker(), frame);
    EXPECT_STREQ(target->GetName().CStr(), "frame");
    EXPECT_EQ(manager->FindFrameIdMarker(7), frame);
    EXPECT_EQ(manager->FindSimpleIdMarker(7), simple);
    EXPECT_EQ(manager->FindFrameIdMarker(8), nullptr);
    EXPECT_EQ(manager->GetNumFrameIdMarkers(), 1u);
    EXPECT_EQ(manager->GetNumSimpleIdMarkers(), 1u);
    EXPECT_EQ(manager->GetTargets()->Count(), 2u);

    manager->CreateSingleMarkerTarget("none", nullptr);
    EXPECT_EQ(manager->GetTargets()->Count(), 2u);
}

TEST_F(TargetManagerTest, KeyedListsStaySortedWhateverTheCreationOrder)
{
    const int32_t ids[] = {300, 5, 511, 0, 42, 17};
    for (int32_t id : ids) {
        Make("m", FrameMarker(id));
    }
    for (int32_t id : ids) {
        ASSERT_NE(manager->FindFrameIdMarker(id), nullptr) << id;
        EXPECT_EQ(static_cast<MarkerFrameSimpleId*>(manager->FindFrameIdMarker(id))->id, id);
    }
    EXPECT_EQ(manager->FindFrameIdMarker(6), nullptr);
}

TEST_F(TargetManagerTest, LaterMarkerOfTheSameIdentifierWinsAndEitherRemovalDropsTheKey)
{
    Marker* first = FrameMarker(3);
    Marker* second = FrameMarker(3);
    Target* firstTarget = Make("a", first);
    Make("b", second);
    EXPECT_EQ(manager->FindFrameIdMarker(3), second);
    EXPECT_TRUE(manager->DestroySingleMarkerTarget(firstTarget));
    EXPECT_EQ(manager->FindFrameIdMarker(3), nullptr);
    EXPECT_EQ(manager->GetTargets()->Count(), 1u);
}

TEST_F(TargetManagerTest, FoundMarkerNeedsATargetOfAKnownKind)
{
    Marker* orphan = FrameMarker(1);
    manager->AddFoundMarker(orphan);
    manager->AddFoundMarker(nullptr);
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 0u);

    Marker* marker = FrameMarker(2);
    Make("t", marker);
    manager->AddFoundMarker(marker);
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 1u);
    EXPECT_EQ(manager->GetFoundSingleMarker(0), marker);
    EXPECT_EQ(manager->GetFoundMultiMarkers()->Count(), 0u);
}

TEST_F(TargetManagerTest, BeginFrameMovesFoundToPreviousAndClearsTheFrameFlags)
{
    Marker* marker = FrameMarker(2);
    Target* target = Make("t", marker);
    marker->flags = Marker::kDetected | Marker::kFixedCornersCurrent | 0x100u;
    manager->AddFoundMarker(marker);
    manager->AddFoundTarget(target);

    manager->BeginFrame();
    EXPECT_EQ(marker->flags, 0x100u) << "only the low byte is per frame";
    ASSERT_EQ(manager->GetPreviousSingleMarkerCount(), 1u);
    EXPECT_EQ(manager->GetPreviousSingleMarker(0), marker);
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 0u);
    EXPECT_EQ(manager->GetFoundTargetCount(), 0u);

    manager->BeginFrame();
    EXPECT_EQ(manager->GetPreviousSingleMarkerCount(), 0u) << "a frame without finds empties the previous list";
}

TEST_F(TargetManagerTest, ListsGrowBySixteenAndKeepTheirBlocksAcrossFrames)
{
    for (int32_t id = 0; id < 17; ++id) {
        Marker* marker = FrameMarker(id);
        Make("m", marker);
        manager->AddFoundMarker(marker);
    }
    EXPECT_EQ(manager->GetFoundSingleMarkers()->Capacity(), 32u);
    EXPECT_EQ(manager->GetTargets()->Capacity(), 32u);
    manager->BeginFrame();
    EXPECT_EQ(manager->GetPreviousSingleMarkers()->Capacity(), 32u) << "the blocks change hands";
    EXPECT_EQ(manager->GetPreviousSingleMarkerCount(), 17u);
}

TEST_F(TargetManagerTest, DestroyingATargetTakesItsMarkerOutOfEveryList)
{
    Marker* marker = FrameMarker(9);
    Target* target = Make("t", marker);
    target->SetHandle(new MarkerHandle(target));
    manager->AddFoundMarker(marker);
    manager->AddFoundTarget(target);
    manager->BeginFrame();
    manager->AddFoundMarker(marker);
    manager->AddFoundTarget(target);

    EXPECT_TRUE(manager->DestroySingleMarkerTarget(target));
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 0u);
    EXPECT_EQ(manager->GetPreviousSingleMarkerCount(), 0u);
    EXPECT_EQ(manager->GetFoundTargetCount(), 0u);
    EXPECT_EQ(manager->FindFrameIdMarker(9), nullptr);
    EXPECT_FALSE(manager->HasTarget(target));
    EXPECT_FALSE(manager->DestroySingleMarkerTarget(nullptr));
}

TEST_F(TargetManagerTest, TargetOfAnotherManagerIsNotDestroyedButItsMarkerLeavesThisOne)
{
    std::unique_ptr<TargetManagerDefault> other(TargetManagerDefault::Create());
    Marker* marker = FrameMarker(4);
    other->CreateSingleMarkerTarget("elsewhere", marker);
    Target* foreign = TargetOf(marker);
    manager->AddFoundTarget(foreign);

    EXPECT_FALSE(manager->DestroySingleMarkerTarget(foreign));
    EXPECT_EQ(manager->GetFoundTargetCount(), 0u);
    EXPECT_TRUE(other->HasTarget(foreign)) << "still alive in its own manager";
}

TEST_F(TargetManagerTest, MultiMarkerTargetRegistersEveryPart)
{
    Marker* first = FrameMarker(10);
    Marker* second = SimpleMarker(11);
    const TargetMultiMarker::Part parts[] = {{first}, {second}};
    auto* multi = new TargetMultiMarker("multi", parts, 2);
    first->target = multi;
    second->target = multi;
    ASSERT_TRUE(manager->AddMultiMarkerTarget(multi));
    EXPECT_FALSE(manager->AddMultiMarkerTarget(nullptr));
    EXPECT_EQ(manager->FindFrameIdMarker(10), first);
    EXPECT_EQ(manager->FindSimpleIdMarker(11), second);
    manager->AddFoundMarker(first);
    EXPECT_EQ(manager->GetFoundMultiMarkers()->Count(), 1u);
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 0u);
    EXPECT_TRUE(manager->DestroyMultiMarkerTarget(multi));
    EXPECT_EQ(manager->FindSimpleIdMarker(11), nullptr);
    EXPECT_EQ(manager->GetFoundMultiMarkers()->Count(), 0u);
}

TEST_F(TargetManagerTest, DestroyAllTargetsEmptiesEveryListAndKeepsTheMarkers)
{
    Marker* marker = FrameMarker(1);
    Make("a", marker);
    Make("b", SimpleMarker(2));
    manager->AddFoundMarker(marker);
    manager->DestroyAllTargets();
    EXPECT_EQ(manager->GetTargets()->Count(), 0u);
    EXPECT_EQ(manager->GetNumFrameIdMarkers(), 0u);
    EXPECT_EQ(manager->GetNumSimpleIdMarkers(), 0u);
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 0u);
    EXPECT_EQ(marker->width, 50.0f) << "markers belong to their maker";
}

// ---- Targets -------------------------------------------------------------------

Matrix34F PoseOf(const float (&rows)[3][4])
{
    Matrix34F pose;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            pose.m[r][c] = rows[r][c];
        }
    }
    return pose;
}

TEST(TargetTest, DefaultsAndFilterParameters)
{
    Target target("t");
    EXPECT_FALSE(target.IsFound());
    EXPECT_EQ(target.GetHandle(), nullptr);
    EXPECT_FLOAT_EQ(target.GetPositionSmoothing(), 0.3f);
    EXPECT_FLOAT_EQ(target.GetOrientationSmoothing(), 0.3f);
    EXPECT_EQ(target.GetKeepAliveTime(), 200);
    target.SetFilterParameters(0.3f, 0.6f, 150);
    EXPECT_FLOAT_EQ(target.GetOrientationSmoothing(), 0.6f);
    EXPECT_EQ(target.GetKeepAliveTime(), 150);
}

TEST(TargetTest, TranslationAndOrientationFollowEachNewPose)
{
    Target target("t");
    // A quarter turn about z.
    target.SetPose(PoseOf({{0, -1, 0, 1}, {1, 0, 0, 2}, {0, 0, 1, 3}}));
    const float* translation = target.GetTranslation(false);
    EXPECT_EQ(translation[0], 1.0f);
    EXPECT_EQ(translation[1], 2.0f);
    EXPECT_EQ(translation[2], 3.0f);
    const float* q = target.GetOrientation(false);
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(std::fabs(q[2]), half, 1e-6f);
    EXPECT_NEAR(std::fabs(q[3]), half, 1e-6f);
    EXPECT_NEAR(q[0], 0.0f, 1e-6f);

    target.SetPose(PoseOf({{1, 0, 0, 4}, {0, 1, 0, 5}, {0, 0, 1, 6}}));
    EXPECT_EQ(target.GetTranslation(false)[0], 4.0f) << "a new pose makes the derived values stale";
    EXPECT_NEAR(std::fabs(target.GetOrientation(false)[3]), 1.0f, 1e-6f);
}

TEST(TargetTest, PoseRowsComeBackOrthonormalWithTheFirstRowsDirectionKept)
{
    Target target("t");
    target.SetPose(PoseOf({{2, 0.2f, 0, 1}, {0.3f, 1, 0, 2}, {0.1f, 0.1f, 3, 3}}));
    float out[12];
    ASSERT_TRUE(target.GetPose(out, false));
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const float* a = out + i * 3;
            const float* b = out + j * 3;
            const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
            EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-5f) << i << j;
        }
    }
    const float length = std::sqrt(2.0f * 2.0f + 0.2f * 0.2f);
    EXPECT_NEAR(out[0], 2.0f / length, 1e-6f);
    EXPECT_NEAR(out[1], 0.2f / length, 1e-6f);
    EXPECT_EQ(out[9], 1.0f);
    EXPECT_EQ(out[11], 3.0f);
}

TEST(TargetTest, FilteredPoseComesFromTheFilteredValues)
{
    Target target("t");
    target.SetPose(PoseOf({{1, 0, 0, 9}, {0, 1, 0, 9}, {0, 0, 1, 9}}));
    const float t[3] = {1, 2, 3};
    const float half = std::sqrt(0.5f);
    const float q[4] = {0, 0, half, half};
    target.SetFilteredPose(t, q);
    float out[12];
    target.GetPose(out, true);
    EXPECT_NEAR(out[0], 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(out[1]), 1.0f, 1e-6f);
    EXPECT_EQ(out[9], 1.0f);
    EXPECT_EQ(out[10], 2.0f);
    EXPECT_EQ(out[11], 3.0f);
}

// ---- Handles -------------------------------------------------------------------

TEST(MarkerHandleTest, FrameMarkerTargetAnswersItsKindIdentifierAndSize)
{
    std::unique_ptr<Marker> marker(MarkerFrameSimpleId::Create(42, kSize));
    std::unique_ptr<TargetSingleMarker> target(TargetSingleMarker::Create("m42", marker.get()));
    MarkerHandle handle(target.get());
    EXPECT_EQ(handle.GetMarkerType(), 0);
    EXPECT_EQ(handle.GetReserved(), 0);
    int32_t value[2] = {-5, -5};
    ASSERT_TRUE(handle.GetMarkerValue(value));
    EXPECT_EQ(value[0], 42);
    EXPECT_EQ(value[1], 0);
    EXPECT_STREQ(handle.GetName().CStr(), "m42");

    const float size[2] = {40.0f, 20.0f};
    ASSERT_TRUE(handle.SetSize(size));
    EXPECT_EQ(handle.GetSize().width, 40.0f);
    EXPECT_EQ(handle.GetSize().height, 20.0f);
    EXPECT_EQ(marker->data->modelCorners[1].x, 20.0f) << "the model corners follow the size";
    EXPECT_EQ(marker->data->modelCorners[1].y, 10.0f);
}

TEST(MarkerHandleTest, OtherTargetsAnswerTheNeutralValues)
{
    std::unique_ptr<Marker> simple(MarkerSimpleId::Create(3, kSize));
    std::unique_ptr<TargetSingleMarker> target(TargetSingleMarker::Create("s", simple.get()));
    MarkerHandle simpleHandle(target.get());
    EXPECT_EQ(simpleHandle.GetMarkerType(), 3);
    int32_t value[2] = {-5, -5};
    EXPECT_FALSE(simpleHandle.GetMarkerValue(value));
    EXPECT_EQ(value[0], -5);
    EXPECT_EQ(simpleHandle.GetSize().width, 50.0f) << "a simple-ID marker still has a size";

    MarkerHandle empty(nullptr);
    const float size[2] = {1.0f, 1.0f};
    EXPECT_EQ(empty.GetMarkerType(), 3);
    EXPECT_FALSE(empty.SetSize(size));
    EXPECT_FALSE(empty.GetMarkerValue(value));
    EXPECT_EQ(empty.GetSize().width, 0.0f);
    EXPECT_EQ(empty.GetSize().height, 0.0f);
}

}  // namespace
