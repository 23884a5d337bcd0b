#include "ZEDI/Markers/TrackerMain.h"

#include "Tests/ZEDI/Markers/TestImages.h"
#include "ZEDI/Markers/Camera.h"
#include "ZEDI/Markers/FiducialDetector.h"
#include "ZEDI/Markers/Marker.h"
#include "ZEDI/Markers/MarkerDetector.h"
#include "ZEDI/Markers/PatternImage.h"
#include "ZEDI/Markers/PoseEstimator.h"
#include "ZEDI/Markers/Target.h"
#include "ZEDI/Markers/TargetManager.h"
#include "ZEDI/Markers/Thresholder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

// What the stages did, in order, across one test.
struct Journal {
    std::vector<std::string> calls;
    int destroyed = 0;
};

class RecordingLog final : public TrackerLog {
public:
    explicit RecordingLog(int32_t level) : level_(level) {}
    int32_t GetLevel() const override { return level_; }
    void Write(int32_t level, const char* text) override { lines.push_back(std::to_string(level) + " " + text); }

    std::vector<std::string> lines;

private:
    int32_t level_;
};

class FakeThresholder final : public Thresholder {
public:
    FakeThresholder(Journal& journal, bool succeeds) : journal_(journal), succeeds_(succeeds), image_(8, 8, 255) {}
    ~FakeThresholder() override { ++journal_.destroyed; }
    bool Init() override { return true; }
    bool Threshold(const KitImage*, bool halfSize) override
    {
        journal_.calls.push_back(halfSize ? "threshold half" : "threshold");
        return succeeds_;
    }
    KitImage* GetThresholdedImage() const override { return &const_cast<TestImage&>(image_).Get(); }
    void ReportMarkerPosition(const PatternImage&, float x, float y) override
    {
        journal_.calls.push_back("position " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    int GetThresholdValue() const override { return 77; }
    bool HasThresholdValue() const override { return true; }
    void OnMarkersTracked() override { journal_.calls.push_back("markers tracked"); }

private:
    Journal& journal_;
    bool succeeds_;
    TestImage image_;
};

class FakeFiducialDetector final : public FiducialDetector {
public:
    explicit FakeFiducialDetector(Journal& journal) : journal_(journal) {}
    ~FakeFiducialDetector() override { ++journal_.destroyed; }
    bool Init() override { return true; }
    bool Detect(KitImage*, bool, void*) override
    {
        journal_.calls.push_back("fiducials");
        return true;
    }
    void SetMethods(uint32_t) override {}

private:
    Journal& journal_;
};

class FakeDetector final : public MarkerDetector {
public:
    FakeDetector(Journal& journal, Marker* found) : MarkerDetector(0.1f, 0.8f), journal_(journal), found_(found) {}
    ~FakeDetector() override { ++journal_.destroyed; }
    bool Detect(FiducialList&, const KitImage&, Camera&, MarkerDirectory& markers) override
    {
        journal_.calls.push_back("detect " + std::to_string(GetThresholdValue()));
        if (found_ != nullptr) {
            markers.AddFoundMarker(found_);
        }
        return true;
    }

private:
    Journal& journal_;
    Marker* found_;
};

class FakePoseEstimator final : public PoseEstimator {
public:
    explicit FakePoseEstimator(Journal& journal) : journal_(journal) {}
    ~FakePoseEstimator() override { ++journal_.destroyed; }
    bool Init() override { return true; }
    bool Estimate(MarkerDirectory& markers, Camera&) override
    {
        journal_.calls.push_back("pose");
        for (uint32_t i = 0; i < markers.GetFoundSingleMarkerCount(); ++i) {
            markers.AddFoundTarget(markers.GetFoundSingleMarker(i)->target);
        }
        return true;
    }

private:
    Journal& journal_;
};

// A stage of no role.
class StrayFeature final : public Feature {
    KIT_DECLARE_TYPE();

public:
    bool Init() override { return true; }
};

KIT_DEFINE_TYPE(StrayFeature, Feature)

class TrackerMainTest : public ::testing::Test {
protected:
    TrackerMainTest() : log(3), pipeline(TrackerMain::Create(&log, nullptr)), image(16, 16, 128)
    {
        const float size[2] = {640, 480};
        const float focal[2] = {800, 800};
        const float principal[2] = {320, 240};
        const float distortion[6] = {};
        camera = CameraMatlab::Create(size, focal, principal, distortion, 2);
        marker.reset(MarkerFrameSimpleId::Create(5, size));
    }

    // Every role filled; the detector reports the marker when given one.
    void RegisterAll(bool thresholdSucceeds = true, bool withDetector = true)
    {
        ASSERT_TRUE(pipeline->RegisterFeature(camera));
        ASSERT_TRUE(pipeline->RegisterFeature(new FakeThresholder(journal, thresholdSucceeds)));
        ASSERT_TRUE(pipeline->RegisterFeature(new FakeFiducialDetector(journal)));
        ASSERT_TRUE(pipeline->RegisterFeature(new FakePoseEstimator(journal)));
        manager = TargetManagerDefault::Create();
        ASSERT_TRUE(pipeline->RegisterFeature(manager));
        manager->CreateSingleMarkerTarget("m", marker.get());
        if (withDetector) {
            ASSERT_TRUE(pipeline->RegisterFeature(new FakeDetector(journal, marker.get())));
        }
        log.lines.clear();
    }

    bool Logged(const std::string& line) const
    {
        for (const std::string& written : log.lines) {
            if (written == line) {
                return true;
            }
        }
        return false;
    }

    Journal journal;
    RecordingLog log;
    std::unique_ptr<Marker> marker;
    std::unique_ptr<TrackerMain> pipeline;
    CameraMatlab* camera;
    TargetManagerDefault* manager = nullptr;
    TestImage image;
};

TEST_F(TrackerMainTest, StagesRunInTheirFixedOrderAndTheFrameIsCounted)
{
    RegisterAll();
    ASSERT_TRUE(pipeline->Track(&image.Get(), 0));
    const std::vector<std::string> order = {"threshold", "fiducials", "detect 77", "pose"};
    EXPECT_EQ(journal.calls, order) << "the thresholder's value reaches the detectors";
    EXPECT_EQ(pipeline->GetStatistics().frameCount, 1u);
    EXPECT_EQ(manager->GetFoundTargetCount(), 1u);
    EXPECT_TRUE(Logged("3 MarkerTracker: 0 fiducials found"));
    EXPECT_TRUE(Logged("3 MarkerTracker: Found 1 target(s)"));
    EXPECT_TRUE(Logged("3 MarkerTracker: Frame finished!"));

    journal.calls.clear();
    ASSERT_TRUE(pipeline->Track(&image.Get(), 0));
    EXPECT_EQ(journal.calls.front(), "markers tracked") << "markers of the last frame tell the thresholder";
}

TEST_F(TrackerMainTest, NullImageRunsNoStage)
{
    RegisterAll();
    EXPECT_FALSE(pipeline->Track(nullptr, 0));
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_EQ(log.lines, std::vector<std::string>{"1 MarkerTracker: Can't track without an image"});
}

TEST_F(TrackerMainTest, WithoutMarkerDetectorsNothingIsTrackedOrLogged)
{
    RegisterAll(true, false);
    manager->AddFoundMarker(marker.get());
    EXPECT_FALSE(pipeline->Track(&image.Get(), 0));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 1u) << "the frame never began";
}

TEST_F(TrackerMainTest, FirstMissingStageIsTheOnlyOneReported)
{
    ASSERT_TRUE(pipeline->RegisterFeature(new FakeFiducialDetector(journal)));
    log.lines.clear();
    EXPECT_FALSE(pipeline->Track(&image.Get(), 0));
    EXPECT_EQ(log.lines, std::vector<std::string>{"1 Tracker: Can not track without camera"});
    delete camera;
}

TEST_F(TrackerMainTest, FailedThresholdingEndsTheFrameAfterItBegan)
{
    RegisterAll(false);
    manager->AddFoundMarker(marker.get());
    EXPECT_FALSE(pipeline->Track(&image.Get(), 0));
    const std::vector<std::string> calls = {"markers tracked", "threshold"};
    EXPECT_EQ(journal.calls, calls) << "nothing runs after the thresholder";
    EXPECT_EQ(manager->GetFoundSingleMarkerCount(), 0u);
    EXPECT_EQ(pipeline->GetStatistics().frameCount, 0u);
}

TEST_F(TrackerMainTest, SecondStageOfARoleReplacesTheFirstAndBothAreOwned)
{
    RegisterAll();
    auto* second = new FakeThresholder(journal, true);
    ASSERT_TRUE(pipeline->RegisterFeature(second));
    EXPECT_EQ(pipeline->GetThresholder(), second);
    EXPECT_NE(pipeline->FindFeature(Thresholder::GetClassType()), second) << "the first registered is found first";
    EXPECT_TRUE(Logged("3 MarkerTracker: Thresholder registered"));
    pipeline.reset();
    EXPECT_EQ(journal.destroyed, 5) << "both thresholders, fiducials, pose and detector";
}

TEST_F(TrackerMainTest, DetectorRegisteredTwiceRunsTwiceAndIsDestroyedOnce)
{
    RegisterAll();
    auto* detector = new FakeDetector(journal, nullptr);
    ASSERT_TRUE(pipeline->RegisterFeature(detector));
    ASSERT_TRUE(pipeline->RegisterFeature(detector));
    ASSERT_TRUE(pipeline->Track(&image.Get(), 0));
    int detections = 0;
    for (const std::string& call : journal.calls) {
        detections += call.rfind("detect", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(detections, 3);
    pipeline.reset();
    EXPECT_EQ(journal.destroyed, 5);
}

TEST_F(TrackerMainTest, ObjectOfNoStageKindIsRefusedAndStaysTheCallers)
{
    StrayFeature stray;
    EXPECT_FALSE(pipeline->RegisterFeature(&stray));
    EXPECT_FALSE(pipeline->RegisterFeature(nullptr));
    EXPECT_EQ(log.lines, std::vector<std::string>{"1 MarkerTracker: Unsupported feature type 'StrayFeature'"});
    EXPECT_EQ(pipeline->GetOwnedFeatureCount(), 0u);
    delete camera;
}

TEST_F(TrackerMainTest, UnregisteredStageLeavesItsRoleSoNoPassUsesItAfterItsDeletion)
{
    RegisterAll();
    StrayFeature stray;
    EXPECT_FALSE(pipeline->UnregisterFeature(&stray));
    EXPECT_TRUE(Logged("1 MarkerTracker: Could not unregister feature with type 'StrayFeature'"));

    const uint32_t owned = pipeline->GetOwnedFeatureCount();
    ASSERT_TRUE(pipeline->UnregisterFeature(camera));
    delete camera;
    EXPECT_EQ(pipeline->GetOwnedFeatureCount(), owned - 1);
    EXPECT_EQ(pipeline->GetCamera(), nullptr);
    EXPECT_EQ(pipeline->FindFeature(Thresholder::GetClassType()), static_cast<Feature*>(pipeline->GetThresholder()));
    log.lines.clear();
    EXPECT_FALSE(pipeline->Track(&image.Get(), 0));
    EXPECT_EQ(log.lines, std::vector<std::string>{"1 Tracker: Can not track without camera"});
}

TEST_F(TrackerMainTest, ReportedMarkerPositionIsTruncatedTowardZero)
{
    RegisterAll();
    PatternImage pattern;
    pipeline->ReportMarkerPosition(pattern, 12.9f, -3.7f);
    EXPECT_EQ(journal.calls, std::vector<std::string>{"position 12 -3"});
}

TEST_F(TrackerMainTest, ProgressIsNotFormattedBelowLevelThree)
{
    RecordingLog quiet(2);
    std::unique_ptr<TrackerMain> pipeline(TrackerMain::Create(&quiet, nullptr));
    EXPECT_EQ(pipeline->GetLogLevel(), 2);
    StrayFeature stray;
    pipeline->RegisterFeature(&stray);
    pipeline->RegisterFeature(camera);
    EXPECT_EQ(quiet.lines, std::vector<std::string>{"1 MarkerTracker: Unsupported feature type 'StrayFeature'"});
    EXPECT_NE(pipeline->GetMemoryManager(), nullptr) << "a pipeline without one makes its own";
    EXPECT_TRUE(camera->IsReady());
}

}  // namespace
