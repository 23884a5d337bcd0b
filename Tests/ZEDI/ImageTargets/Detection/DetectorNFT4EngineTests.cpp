// The detection engine on its own: building and dropping its core, the
// calibration it keeps across cores, and what one frame's detection leaves
// with and without a time budget.

#include "Tests/ZEDI/ImageTargets/DetectorNFT4Fixture.h"

#include "ZEDI/Features/DetectionCore.h"
#include "ZEDI/Features/KitCameraModelDerived.h"
#include "ZEDI/ImageTargets/DataSets/DetectorNFT4DataSet.h"

namespace {

class DetectorNFT4EngineTest : public DetectorNFT4Fixture {
protected:
    void SetUp() override
    {
        DetectorNFT4Fixture::SetUp();
        ASSERT_TRUE(ZEDI::Kit::QueryInterfaceAs<ZEDI::Kit::IDataSet>(&dataSet_)->Load(
            KitNamedValue(KitString((directory_ + "posters.xml").c_str()), kKitStoragePlainPath)));
        calibration_ = KitPinholeCameraModel(float(camera_.width), float(camera_.height), camera_.fx, camera_.fy,
                                             camera_.cx, camera_.cy);
    }

    // An engine with its core, the calibration and the data set's targets.
    void Prepare()
    {
        ASSERT_TRUE(engine_.BuildCore());
        ASSERT_TRUE(engine_.SetCalibration(calibration_));
        ASSERT_TRUE(engine_.SetTargetList(dataSet_.Targets()));
    }

    DetectorNFT4_DataSet dataSet_;
    KitCameraModel calibration_;
    DetectorNFT4Engine engine_;
};

TEST_F(DetectorNFT4EngineTest, TheCoreIsBuiltOnceAndKeepsTheCalibrationAcrossRebuilds)
{
    EXPECT_FALSE(engine_.SetCalibration(calibration_)) << "no core";
    EXPECT_FALSE(engine_.IsCalibrated());
    EXPECT_FALSE(engine_.SetTargetList(dataSet_.Targets()));
    EXPECT_EQ(engine_.GetTargetList(), nullptr);

    ASSERT_TRUE(engine_.BuildCore());
    const DetectionCore* core = engine_.GetCore();
    EXPECT_FALSE(engine_.BuildCore());
    EXPECT_EQ(engine_.GetCore(), core) << "the first core stays";
    EXPECT_EQ(core->stages.Count(), 2u);
    EXPECT_EQ(core->camera.fx, 0.0f) << "nothing accepted yet";
    ASSERT_TRUE(engine_.SetCalibration(calibration_));
    EXPECT_EQ(core->camera.fx, camera_.fx);
    ASSERT_TRUE(engine_.SetTargetList(dataSet_.Targets()));
    EXPECT_EQ(engine_.GetTargetList(), dataSet_.Targets());

    engine_.DestroyCore();
    EXPECT_EQ(engine_.GetCore(), nullptr);
    EXPECT_EQ(engine_.GetTargetList(), nullptr);
    EXPECT_TRUE(engine_.IsCalibrated());
    ASSERT_TRUE(engine_.BuildCore());
    EXPECT_EQ(engine_.GetCore()->camera.fx, camera_.fx);
    EXPECT_EQ(engine_.GetCore()->camera.cy, camera_.cy);
}

TEST_F(DetectorNFT4EngineTest, AFrameIsDetectedWhenEnabledAndNotAtAllWithoutBudget)
{
    Prepare();
    const FramePyramid frame(FrameShowing(poster_, pose_), camera_.width, camera_.height);
    engine_.DetectFresh(frame.Levels(), 3, nullptr, 0.0f);
    EXPECT_TRUE(engine_.DetectedThisFrame());
    ASSERT_EQ(engine_.GetDetectionCount(), 1) << "unbudgeted: the budget does not matter";
    EXPECT_STREQ(engine_.GetCore()->detections[0]->name.CStr(), "poster");
    EXPECT_GT(engine_.GetDetectionSeconds(), 0.0f);

    engine_.enabled = false;
    engine_.Detect(frame.Levels(), 3, nullptr, 1.0f);
    EXPECT_FALSE(engine_.DetectedThisFrame());
    EXPECT_EQ(engine_.GetDetectionCount(), 1) << "unchanged while disabled";

    engine_.enabled = true;
    engine_.budgetMode = true;
    engine_.Detect(frame.Levels(), 3, nullptr, 0.0f);
    EXPECT_TRUE(engine_.DetectedThisFrame());
    EXPECT_EQ(engine_.GetDetectionCount(), 0);
    EXPECT_EQ(engine_.GetCore()->detections.Count(), 0u);

    engine_.ClearDetectionTime();
    EXPECT_EQ(engine_.GetDetectionSeconds(), 0.0f);
}

// Within the default budget a detection may be spread over frames, but ends
// before it would start over.
TEST_F(DetectorNFT4EngineTest, ABudgetedDetectionOfAFrameEndsWithTheTarget)
{
    Prepare();
    engine_.budgetMode = true;
    const FramePyramid frame(FrameShowing(poster_, pose_), camera_.width, camera_.height);
    int32_t frames = 0;
    while (engine_.GetDetectionCount() == 0 && frames < 15) {
        engine_.DetectFresh(frame.Levels(), 3, nullptr, 0.025f);
        ++frames;
    }
    ASSERT_EQ(engine_.GetDetectionCount(), 1);
}

TEST_F(DetectorNFT4EngineTest, TargetsOnTheExclusionListAreNotMatched)
{
    Prepare();
    const FramePyramid frame(FrameShowing(poster_, pose_), camera_.width, camera_.height);
    for (const auto& target : dataSet_.Targets()->descriptions) {
        if (std::strcmp(target->name.CStr(), "poster") == 0) {
            engine_.ExclusionList().Append(uint16_t(target->featureSetTargetIndex));
        }
    }
    ASSERT_EQ(engine_.ExclusionList().Count(), 1u);
    engine_.DetectFresh(frame.Levels(), 3, nullptr, 0.0f);
    EXPECT_EQ(engine_.GetDetectionCount(), 0);
    for (const FeatureMatch& match : engine_.GetCore()->matches) {
        EXPECT_NE(match.targetFeature->targetIndex, engine_.ExclusionList()[0]);
    }
}

}  // namespace
