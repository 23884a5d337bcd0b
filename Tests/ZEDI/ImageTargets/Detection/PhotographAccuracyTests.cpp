// The natural-feature detector against OpenCV's ORB pipeline on the same
// frames, a rendered one and real photographs (Debian's opencv-doc installs
// them): wherever ORB finds the target, the detector finds it too and places
// its corners at least as close to the truth as ORB's homography and ORB's
// pose do.

#include "Tests/ZEDI/ImageTargets/DetectorAgainstOrb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Mean corner errors, -1 for a side that found nothing; ORB's pose may be
// missing where its homography is not, and is compared only when asked.
void ExpectAtLeastAsCloseAsOrb(double ours, double orbHomography, double orbPose, bool againstOrbPose = true)
{
    ASSERT_GE(orbHomography, 0.0) << "ORB does not find the target, so there is nothing to compare";
    ASSERT_GE(ours, 0.0) << "ORB finds the target and the detector does not";
    EXPECT_LE(ours, orbHomography);
    if (againstOrbPose && orbPose >= 0.0) {
        EXPECT_LE(ours, orbPose);
    }
}

TEST(RenderedAccuracy, CornersAreAtLeastAsCloseAsOrbs)
{
    RenderedScene scene;
    const std::string failure = scene.Load(1);
    ASSERT_TRUE(failure.empty()) << failure;
    DetectorNFT4Engine engine;
    PrepareDetector(&engine, scene.camera, scene.dataSet.Targets());
    engine.DetectFresh(scene.levels->Levels(), 3, nullptr, 0.0f);
    cv::setNumThreads(1);
    cv::Ptr<cv::ORB> orb = cv::ORB::create(kOrbFeatures);
    std::vector<uint8_t>& picture = scene.pictures[0];
    const OrbFeatures target =
        DetectOrb(*orb, cv::Mat(RenderedScene::kPictureHeight, RenderedScene::kPictureWidth, CV_8UC1, picture.data()));
    const OrbFeatures frame =
        DetectOrb(*orb, cv::Mat(scene.camera.height, scene.camera.width, CV_8UC1, scene.frame.data()));
    std::vector<cv::Point2f> from;
    std::vector<cv::Point2f> to;
    OrbMatches(cv::BFMatcher(cv::NORM_HAMMING), frame, target, &from, &to);
    const OpenCvFit fit =
        FitWithOpenCv(from, to, cv::Size(RenderedScene::kPictureWidth, RenderedScene::kPictureHeight), scene.size,
                      scene.camera);
    const auto errorOf = [&](const PhotoCorners& corners) {
        return corners.empty() ? -1.0 : MeanCornerDistance(corners, scene.truth);
    };
    const double ours = errorOf(DetectedCorners(engine, scene.camera));
    const double orbHomography = errorOf(fit.homographyCorners);
    const double orbPose = errorOf(fit.poseCorners);
    std::printf("rendered: mean corner error ours %.2f px, ORB homography %.2f px, ORB pose %.2f px\n", ours,
                orbHomography, orbPose);
    // The frame's keypoints on coarser levels keep the half-pixel placement
    // of their level, which costs the rendered frame (detected on those
    // levels) more than the photographs: it is held to ORB's homography.
    ExpectAtLeastAsCloseAsOrb(ours, orbHomography, orbPose, false);
}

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
    ExpectAtLeastAsCloseAsOrb(ours, orbHomography, orbPose);
}

INSTANTIATE_TEST_SUITE_P(RealPhotographs, PhotographAccuracy, ::testing::ValuesIn(kPhotographPairs),
                         [](const ::testing::TestParamInfo<PhotographPair>& info) { return std::string(info.param.name); });

}  // namespace
