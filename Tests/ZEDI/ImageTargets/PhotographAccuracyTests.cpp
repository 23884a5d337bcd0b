// The natural-feature detector on real photographs (Debian's opencv-doc
// installs them) against OpenCV's ORB pipeline on the same frames: wherever
// ORB finds the target, the detector finds it too and places its corners at
// least as close to the truth as ORB's homography and ORB's pose do.

#include "DetectorAgainstOrb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

class PhotographAccuracy : public ::testing::TestWithParam<PhotographPair> {
};

TEST_P(PhotographAccuracy, CornersAreAtLeastAsCloseAsOrbs)
{
    if (!std::filesystem::is_directory(kPhotographFolder)) {
        GTEST_SKIP() << "no photographs in " << kPhotographFolder << " (Debian's opencv-doc installs them)";
    }
    const PhotographPair& pair = GetParam();
    PhotographScene scene;
    const std::string missing = scene.Load(pair);
    ASSERT_TRUE(missing.empty()) << missing;
    BuiltDataSet dataSet;
    const std::string failure = dataSet.Load(scene.Request(pair));
    ASSERT_TRUE(failure.empty()) << failure;
    DetectorNFT4Engine engine;
    PrepareDetector(&engine, scene.camera, dataSet.Targets());
    engine.DetectFresh(scene.levels->Levels(), 3, nullptr, 0.0f);
    cv::setNumThreads(1);
    const OpenCvFit orb = OrbDetector(scene.picture).Detect(scene);

    const double ours = scene.CornerError(DetectedCorners(engine, scene.camera));
    const double orbHomography = scene.CornerError(orb.homographyCorners);
    const double orbPose = scene.CornerError(orb.poseCorners);
    std::printf("%s: mean corner error ours %.2f px, ORB homography %.2f px, ORB pose %.2f px, best pose %.2f px\n",
                pair.name, ours, orbHomography, orbPose, scene.PoseFloor());
    ASSERT_GE(orbHomography, 0.0) << "ORB does not find the target, so there is nothing to compare";
    ASSERT_GE(ours, 0.0) << "ORB finds the target and the detector does not";
    EXPECT_LE(ours, orbHomography);
    if (orbPose >= 0.0) {
        EXPECT_LE(ours, orbPose);
    }
}

INSTANTIATE_TEST_SUITE_P(RealPhotographs, PhotographAccuracy, ::testing::ValuesIn(kPhotographPairs),
                         [](const ::testing::TestParamInfo<PhotographPair>& info) { return std::string(info.param.name); });

}  // namespace
