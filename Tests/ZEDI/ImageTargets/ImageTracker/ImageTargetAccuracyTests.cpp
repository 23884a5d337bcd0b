// The detector and the tracker together over rendered 640 x 480 sequences, as
// a user would judge them: how soon the target is found, whether it stays
// tracked through motion, occlusion, blur and noise, how soon it is found
// again after leaving the frame, how close the poses are to the rendered
// ones, and that nothing is reported where the target is not.

#include "Tests/ZEDI/ImageTargets/TrackerNFT4PipelineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;
constexpr double kFrameSeconds = 1.0 / 30.0;
// The target (0.2 x 0.15) covers a fifth of the frame's area at this distance.
constexpr float kFifthOfFrame = 0.56f;

struct SequenceFrame {
    std::vector<uint8_t> pixels;
    // Where the target is, if the frame shows it.
    std::optional<KitPose34f> truth;
};

// What one run of a sequence gave, frame by frame and in sum.
struct SequenceFigures {
    std::vector<bool> detected;
    std::vector<bool> tracked;
    std::vector<bool> shown;
    // Of the tracked frames: position error in percent of the distance and
    // rotation error in degrees.
    std::vector<float> positionErrors;
    std::vector<float> rotationErrors;

    // Frames seen up to and including the first detection; 0 if none.
    int FramesToFirstDetection() const
    {
        const auto first = std::find(detected.begin(), detected.end(), true);
        return first == detected.end() ? 0 : int(first - detected.begin()) + 1;
    }

    // Of the frames showing the target from the first detection on (the
    // tracker takes a detection over in its own frame), the share tracked.
    float TrackedFraction() const
    {
        int showing = 0;
        int kept = 0;
        const int first = FramesToFirstDetection();
        for (size_t frame = size_t(std::max(first - 1, 0)); first > 0 && frame < shown.size(); ++frame) {
            showing += shown[frame] ? 1 : 0;
            kept += shown[frame] && tracked[frame] ? 1 : 0;
        }
        return showing > 0 ? float(kept) / float(showing) : 0.0f;
    }

    int FramesTracked() const { return int(std::count(tracked.begin(), tracked.end(), true)); }
    int FramesDetected() const { return int(std::count(detected.begin(), detected.end(), true)); }

    static float Mean(const std::vector<float>& values)
    {
        return values.empty() ? 0.0f : std::accumulate(values.begin(), values.end(), 0.0f) / float(values.size());
    }
    static float Worst(const std::vector<float>& values)
    {
        return values.empty() ? 0.0f : *std::max_element(values.begin(), values.end());
    }
};

// Whether all four corners of the target at the pose fall inside the frame.
bool WhollyInFrame(const KitPose34f& pose)
{
    for (const float x : {-0.1f, 0.1f}) {
        for (const float y : {-0.075f, 0.075f}) {
            const float z = pose.r[6] * x + pose.r[7] * y + pose.t[2];
            const float u = 800.0f * (pose.r[0] * x + pose.r[1] * y + pose.t[0]) / z + 320.0f;
            const float v = 800.0f * (pose.r[3] * x + pose.r[4] * y + pose.t[1]) / z + 240.0f;
            if (z <= 0.0f || u < 0.0f || v < 0.0f || u >= 640.0f || v >= 480.0f) {
                return false;
            }
        }
    }
    return true;
}

// The cases' tables print by their names.
template <typename Case>
    requires requires(const Case& c) { std::string(c.name); }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

float Ramp(int frame, int frames)
{
    return float(frame) / float(frames - 1);
}

class ImageTargetAccuracyTest : public TrackerNFT4PipelineFixture {
protected:
    void SetUp() override
    {
        // The builder and the tracker pick the target's features with the C
        // library's generator: seeded, a case runs the same alone or after
        // others, and another draw picks other features.
        std::srand(draw_);
        TrackerNFT4PipelineFixture::SetUp();
        ASSERT_TRUE(ConfigureWithDataSet());
        ASSERT_TRUE(ConfigureDetector());
    }

    // Runs the frames through the graph and measures the tracked poses
    // against the rendered ones; the figures go to the test's record and
    // one line of output under the case's name.
    SequenceFigures Run(const std::string& name, int frames, const std::function<SequenceFrame(int)>& render)
    {
        SequenceFigures figures;
        for (int frame = 0; frame < frames; ++frame) {
            const SequenceFrame shown = render(frame);
            const double time = 1.0 + kFrameSeconds * frame;
            RunFrame(shown.pixels, time);
            const std::optional<KitPose34f> tracked = Published("cover", 1, time);
            figures.detected.push_back(std::find(detectionTimes_.begin(), detectionTimes_.end(), time) !=
                                       detectionTimes_.end());
            figures.tracked.push_back(tracked.has_value());
            figures.shown.push_back(shown.truth.has_value());
            if (tracked.has_value() && shown.truth.has_value()) {
                const float* truth = shown.truth->t;
                const float distance = std::sqrt(truth[0] * truth[0] + truth[1] * truth[1] + truth[2] * truth[2]);
                const float dx = tracked->t[0] - truth[0];
                const float dy = tracked->t[1] - truth[1];
                const float dz = tracked->t[2] - truth[2];
                figures.positionErrors.push_back(100.0f * std::sqrt(dx * dx + dy * dy + dz * dz) / distance);
                figures.rotationErrors.push_back(RotationAngleBetween(*tracked, *shown.truth) / kDegrees);
            }
        }
        Report(name, figures);
        return figures;
    }

    void Report(const std::string& name, const SequenceFigures& figures)
    {
        char line[320];
        std::snprintf(line, sizeof line,
                      "%s: first detection after %d frames, tracked %.0f %% (%d of %d frames), position error mean "
                      "%.2f %% worst %.2f %% of distance, rotation error mean %.2f deg worst %.2f deg",
                      name.c_str(), figures.FramesToFirstDetection(), 100.0f * figures.TrackedFraction(),
                      figures.FramesTracked(), int(figures.tracked.size()), SequenceFigures::Mean(figures.positionErrors),
                      SequenceFigures::Worst(figures.positionErrors), SequenceFigures::Mean(figures.rotationErrors),
                      SequenceFigures::Worst(figures.rotationErrors));
        std::printf("%s\n", line);
        RecordProperty("figures", line);
    }

    SequenceFrame Showing(const KitPose34f& pose) const { return {View(pose), pose}; }

    // The target at the pose with a part of it hidden by another texture
    // lying on it: the given fraction of its width from the left, or of its
    // height from the top.
    SequenceFrame Occluded(const KitPose34f& pose, float fraction, bool fromTop) const
    {
        std::vector<uint8_t> covered = picture_;
        const std::vector<uint8_t> occluder = NoisePicture(kPictureWidth, kPictureHeight, 77);
        for (int y = 0; y < kPictureHeight; ++y) {
            for (int x = 0; x < kPictureWidth; ++x) {
                if (fromTop ? y < int(fraction * kPictureHeight) : x < int(fraction * kPictureWidth)) {
                    covered[size_t(y * kPictureWidth + x)] = occluder[size_t(y * kPictureWidth + x)];
                }
            }
        }
        return {ViewOf(covered, pose), pose};
    }

    unsigned draw_ = 1;

    // Found within five frames, then tracked in every frame showing the
    // target to within 1 % of its distance.
    static void ExpectFoundAndFollowed(const SequenceFigures& figures)
    {
        EXPECT_GE(figures.FramesToFirstDetection(), 1) << "never detected";
        EXPECT_LE(figures.FramesToFirstDetection(), 5);
        EXPECT_EQ(figures.TrackedFraction(), 1.0f);
        EXPECT_LT(SequenceFigures::Worst(figures.positionErrors), 1.0f);
    }
};

// Detection: still, hand-held views covering a fifth of the frame.
struct StillView {
    const char* name;
    float yawDegrees;
    float pitchDegrees;
    float x;
    float y;
};

class TargetDetectionTest : public ImageTargetAccuracyTest, public testing::WithParamInterface<StillView> {};

TEST_P(TargetDetectionTest, IsFoundWithinFiveFramesAndTrackedFromTheNext)
{
    const StillView& view = GetParam();
    const SequenceFigures figures = Run(std::string("detection ") + view.name, 8, [&](int frame) {
        // A hand's slight tremble.
        const float tremble = 0.2f * kDegrees * std::sin(float(frame));
        return Showing(ViewPose(view.yawDegrees * kDegrees + tremble, view.pitchDegrees * kDegrees - tremble,
                                view.x, view.y, kFifthOfFrame));
    });
    ExpectFoundAndFollowed(figures);
    EXPECT_EQ(figures.FramesDetected(), 1) << "a tracked target is not detected again";
}

INSTANTIATE_TEST_SUITE_P(StillViews, TargetDetectionTest,
                         testing::Values(StillView{"frontal", 0.0f, 0.0f, 0.0f, 0.0f},
                                         StillView{"turned", 30.0f, 0.0f, 0.0f, 0.0f},
                                         StillView{"tilted", 0.0f, -30.0f, 0.0f, 0.0f},
                                         StillView{"off-centre", 10.0f, 10.0f, 0.08f, -0.05f}),
                         [](const testing::TestParamInfo<StillView>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Smooth motion from a frontal view at a fifth of the frame: the end view's
// turn, tilt and distance are reached evenly over the sequence.
struct Motion {
    const char* name;
    float yawDegrees;
    float pitchDegrees;
    float endDistance;
};

class TargetMotionTest : public ImageTargetAccuracyTest, public testing::WithParamInterface<Motion> {
protected:
    static KitPose34f Along(const Motion& motion, int frame, int frames)
    {
        const float s = Ramp(frame, frames);
        return ViewPose(s * motion.yawDegrees * kDegrees, s * motion.pitchDegrees * kDegrees, 0.0f, 0.0f,
                        kFifthOfFrame + s * (motion.endDistance - kFifthOfFrame));
    }
};

TEST_P(TargetMotionTest, StaysTrackedWithinOnePercentOfTheDistance)
{
    const Motion& motion = GetParam();
    constexpr int kFrames = 24;
    const SequenceFigures figures = Run(std::string("motion ") + motion.name, kFrames,
                                        [&](int frame) { return Showing(Along(motion, frame, kFrames)); });
    ExpectFoundAndFollowed(figures);
}

INSTANTIATE_TEST_SUITE_P(Motions, TargetMotionTest,
                         testing::Values(Motion{"turn", 40.0f, 0.0f, kFifthOfFrame},
                                         Motion{"tilt", 0.0f, -40.0f, kFifthOfFrame},
                                         Motion{"closer", 0.0f, 0.0f, 0.4f},
                                         Motion{"farther", 0.0f, 0.0f, 0.9f},
                                         Motion{"turn tilt and farther", 30.0f, 30.0f, 0.75f}),
                         [](const testing::TestParamInfo<Motion>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Occlusion: the target drifts, and for the middle ten frames a textured
// cover hides a part of it; each case with a few draws of the features. With
// half hidden, patches under the cover still pass the score limit, found on
// the cover's own texture anywhere in their search windows, and can be
// nearly half the matches.
struct Occlusion {
    const char* name;
    float fraction;
    bool fromTop;
};

class TargetOcclusionTest : public ImageTargetAccuracyTest,
                            public testing::WithParamInterface<std::tuple<Occlusion, unsigned>> {
protected:
    TargetOcclusionTest() { draw_ = std::get<1>(GetParam()); }
};

TEST_P(TargetOcclusionTest, StaysTrackedWhileHalfHidden)
{
    const Occlusion& occlusion = std::get<0>(GetParam());
    const SequenceFigures figures =
        Run("occlusion " + std::string(occlusion.name) + " draw " + std::to_string(draw_), 20, [&](int frame) {
            const KitPose34f pose =
                ViewPose(0.004f * float(frame), -0.1f, -0.02f + 0.001f * float(frame), 0.0f, kFifthOfFrame);
            return frame >= 5 && frame < 15 ? Occluded(pose, occlusion.fraction, occlusion.fromTop) : Showing(pose);
        });
    ExpectFoundAndFollowed(figures);
}

INSTANTIATE_TEST_SUITE_P(Occlusions, TargetOcclusionTest,
                         testing::Combine(testing::Values(Occlusion{"quarter_from_left", 0.25f, false},
                                                          Occlusion{"half_from_left", 0.5f, false},
                                                          Occlusion{"half_from_top", 0.5f, true}),
                                          testing::Values(1u, 2u, 3u, 4u)),
                         [](const testing::TestParamInfo<std::tuple<Occlusion, unsigned>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_draw" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Blur and sensor noise on every frame of a gentle motion.
struct Degradation {
    const char* name;
    float blurSigma;
    float noiseSigma;
};

class DegradedFramesTest : public ImageTargetAccuracyTest, public testing::WithParamInterface<Degradation> {};

TEST_P(DegradedFramesTest, TargetIsFoundAndTracked)
{
    const Degradation& degradation = GetParam();
    const SequenceFigures figures = Run(std::string("degraded ") + degradation.name, 12, [&](int frame) {
        const KitPose34f pose = ViewPose(0.15f + 0.01f * float(frame), -0.1f, -0.01f + 0.002f * float(frame),
                                         0.004f, kFifthOfFrame);
        SequenceFrame shown = Showing(pose);
        if (degradation.blurSigma > 0.0f) {
            shown.pixels = Blurred(shown.pixels, 640, 480, degradation.blurSigma);
        }
        if (degradation.noiseSigma > 0.0f) {
            shown.pixels = WithSensorNoise(std::move(shown.pixels), degradation.noiseSigma, uint32_t(100 + frame));
        }
        return shown;
    });
    ExpectFoundAndFollowed(figures);
}

INSTANTIATE_TEST_SUITE_P(Degradations, DegradedFramesTest,
                         testing::Values(Degradation{"blur_half_pixel", 0.5f, 0.0f},
                                         Degradation{"blur_one_pixel", 1.0f, 0.0f},
                                         Degradation{"noise", 0.0f, 4.0f},
                                         Degradation{"blur_one_pixel_and_noise", 1.0f, 4.0f}),
                         [](const testing::TestParamInfo<Degradation>& info) { return std::string(info.param.name); });

// Leaving and returning: tracked for eight frames, the target slides out of
// the frame, stays out, and slides back.
struct Departure {
    const char* name;
    float x;
    float y;
};

class TargetReturnTest : public ImageTargetAccuracyTest, public testing::WithParamInterface<Departure> {
protected:
    // Out over frames 8..13, away until 17, back over 18..23, then still.
    static float Away(int frame)
    {
        if (frame < 8 || frame >= 24) {
            return 0.0f;
        }
        if (frame < 14) {
            return Ramp(frame - 8 + 1, 7);
        }
        return frame < 18 ? 1.0f : 1.0f - Ramp(frame - 18 + 1, 7);
    }
};

TEST_P(TargetReturnTest, IsTrackedAgainWithinTenFramesOfReturning)
{
    const Departure& departure = GetParam();
    constexpr int kFrames = 36;
    std::vector<bool> whollyIn;
    const SequenceFigures figures = Run(std::string("return ") + departure.name, kFrames, [&](int frame) {
        const float away = Away(frame);
        const KitPose34f pose = ViewPose(0.05f, -0.05f, away * departure.x, away * departure.y, kFifthOfFrame);
        whollyIn.push_back(WhollyInFrame(pose));
        return away == 1.0f ? SequenceFrame{View(pose), std::nullopt} : Showing(pose);
    });
    ASSERT_TRUE(figures.tracked[7]) << "tracked before leaving";
    ASSERT_FALSE(whollyIn[16]) << "the sequence takes the target out of the frame";
    EXPECT_FALSE(figures.tracked[17]) << "not tracked once gone";
    const auto back = std::find(whollyIn.begin() + 17, whollyIn.end(), true);
    ASSERT_NE(back, whollyIn.end());
    const int returned = int(back - whollyIn.begin());
    const auto again = std::find(figures.tracked.begin() + 17, figures.tracked.end(), true);
    ASSERT_NE(again, figures.tracked.end()) << "never tracked again";
    const int recovery = int(again - figures.tracked.begin()) - returned;
    std::printf("return %s: tracked again %d frames after the target is wholly back in the frame\n", departure.name,
                recovery);
    RecordProperty("frames_to_recovery", recovery);
    EXPECT_LE(recovery, 10);
    EXPECT_TRUE(std::all_of(figures.tracked.begin() + returned + 10, figures.tracked.end(), [](bool kept) { return kept; }));
    EXPECT_LT(SequenceFigures::Worst(figures.positionErrors), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Departures, TargetReturnTest,
                         testing::Values(Departure{"right", 0.4f, 0.0f}, Departure{"up", 0.0f, -0.3f}),
                         [](const testing::TestParamInfo<Departure>& info) { return std::string(info.param.name); });

// Frames without the target, each background a different kind of texture,
// with a little sensor noise changing from frame to frame.
struct EmptyScene {
    const char* name;
    std::function<std::vector<uint8_t>()> frame;
};

class EmptySceneTest : public ImageTargetAccuracyTest, public testing::WithParamInterface<EmptyScene> {};

TEST_P(EmptySceneTest, ReportsNoTarget)
{
    const EmptyScene& scene = GetParam();
    const std::vector<uint8_t> still = scene.frame();
    const SequenceFigures figures = Run(std::string("empty ") + scene.name, 6, [&](int frame) {
        return SequenceFrame{WithSensorNoise(still, 2.0f, uint32_t(200 + frame)), std::nullopt};
    });
    EXPECT_EQ(figures.FramesDetected(), 0);
    EXPECT_EQ(figures.FramesTracked(), 0);
}

// Another picture of the target's own kind on a plane where the target would be.
std::vector<uint8_t> OtherPictureOnAPlane()
{
    const std::vector<uint8_t> other = BlobPicture(256, 192, 91);
    const float size[2] = {0.2f, 0.15f};
    return RenderTargetFrame(PinholeCamera{}, NoisePicture(640, 480, 92), other, 256, 192, size,
                             AsTargetPose(ViewPose(0.2f, -0.1f, 0.0f, 0.0f, kFifthOfFrame)));
}

INSTANTIATE_TEST_SUITE_P(
    EmptyScenes, EmptySceneTest,
    testing::Values(EmptyScene{"pixel_noise", [] { return PixelNoise(640, 480, 81); }},
                    EmptyScene{"smooth_texture", [] { return NoisePicture(640, 480, 82); }},
                    EmptyScene{"blobs", [] { return BlobPicture(640, 480, 83); }},
                    EmptyScene{"grey_gradient",
                               [] {
                                   std::vector<uint8_t> ramp(640 * 480);
                                   for (size_t i = 0; i < ramp.size(); ++i) {
                                       ramp[i] = uint8_t(60 + (i % 640) / 8 + (i / 640) / 8);
                                   }
                                   return ramp;
                               }},
                    EmptyScene{"other_picture", OtherPictureOnAPlane}),
    [](const testing::TestParamInfo<EmptyScene>& info) { return std::string(info.param.name); });

}  // namespace
