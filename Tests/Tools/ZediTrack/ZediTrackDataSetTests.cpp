// zedi-track over a data set the builder made and pictures of its target
// rendered at known poses: what it prints against those poses, and how it
// fails.

#include "Tests/Tools/MarkerToolRun.h"
#include "Tests/Support/TestSigningKeys.h"
#include "Tools/Sequence/DemoSequence.h"
#include "Tests/ZEDI/ImageTargets/ImageTargetFiles.h"
#include "Tests/ZEDI/ImageTargets/TrackerViews.h"

#include "Tools/DataSetBuilder/DataSetBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 256;
constexpr int kPictureHeight = 192;
constexpr float kTargetWidth = 0.2f;
constexpr float kTargetHeight = kTargetWidth * float(kPictureHeight) / float(kPictureWidth);

// A slow turn about y while drifting sideways.
KitPose34f MovingPose(int frame)
{
    return ViewPose(0.01f * float(frame), 0.0f, -0.01f + 0.002f * float(frame), 0.004f, 0.5f);
}

class ZediTrackDataSetTest : public MarkerToolTest {
protected:
    void SetUp() override
    {
        picture_ = BlobPicture(kPictureWidth, kPictureHeight, 41);
        WriteFile(Path("cover.pgm"), PgmFile(picture_, kPictureWidth, kPictureHeight));
        std::filesystem::create_directory(Path("frames"));
        BuildDataSet({}, {});
    }

    // set.xml with the target "cover", its buttons and the multi targets.
    void BuildDataSet(const std::vector<DataSetWriter::VirtualButtonEntry>& buttons,
                      const std::vector<DataSetWriter::MultiTargetEntry>& multiTargets)
    {
        std::string error;
        ASSERT_TRUE(DataSetBuilder::BuildDataSet(
            {"set", {{"cover", Path("cover.pgm"), kTargetWidth, buttons}}, multiTargets, folder + "/"}, &error,
            TestPublisherKeys().privateKey))
            << error;
    }

    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Frame number i as frames/NNN.pgm, the target at its pose when shown,
    // over pixel noise: nothing in it looks like the target's smooth blobs.
    // A hand of pixel noise covers the rectangle (left, top, right, bottom on
    // the target) when one is given.
    void WriteFrame(int i, const KitPose34f* pose, const float* hand = nullptr)
    {
        const std::vector<uint8_t> background = PixelNoise(camera_.width, camera_.height, 900 + uint32_t(i));
        const float size[2] = {kTargetWidth, kTargetHeight};
        std::vector<uint8_t> frame = pose != nullptr ? RenderTargetFrame(camera_, background, picture_, kPictureWidth,
                                                                         kPictureHeight, size, AsTargetPose(*pose))
                                                     : background;
        if (hand != nullptr) {
            const float model[4][2] = {{hand[0], hand[1]}, {hand[2], hand[1]}, {hand[2], hand[3]}, {hand[0], hand[3]}};
            float corners[4][2];
            Project(*pose, model, corners);
            const std::vector<uint8_t> noise = PixelNoise(camera_.width, camera_.height, 77);
            for (int y = int(std::min(corners[0][1], corners[2][1])); y <= int(std::max(corners[0][1], corners[2][1]));
                 ++y) {
                for (int x = int(std::min(corners[0][0], corners[2][0]));
                     x <= int(std::max(corners[0][0], corners[2][0])); ++x) {
                    frame[size_t(y) * size_t(camera_.width) + size_t(x)] =
                        noise[size_t(y) * size_t(camera_.width) + size_t(x)];
                }
            }
        }
        char name[32];
        std::snprintf(name, sizeof(name), "frames/%03d.pgm", i);
        WriteFile(Path(name), PgmFile(frame, camera_.width, camera_.height));
    }

    ProcessResult Track(const std::vector<std::string>& options) const
    {
        std::vector<std::string> command = {ZEDI_TRACK_PATH, "--publisher-key", TestPublisherKeys().publicKey};
        command.insert(command.end(), options.begin(), options.end());
        return RunQuietly(command);
    }

    // Where the pose puts the target's corners: top-left, top-right,
    // bottom-right, bottom-left as seen upright.
    void ProjectedCorners(const KitPose34f& pose, float corners[4][2]) const
    {
        const float model[4][2] = {{-kTargetWidth / 2, kTargetHeight / 2},
                                   {kTargetWidth / 2, kTargetHeight / 2},
                                   {kTargetWidth / 2, -kTargetHeight / 2},
                                   {-kTargetWidth / 2, -kTargetHeight / 2}};
        Project(pose, model, corners);
    }

    // Pixels of points on the target (y up, origin at its centre).
    void Project(const KitPose34f& pose, const float model[4][2], float corners[4][2]) const
    {
        for (int k = 0; k < 4; ++k) {
            const float x = pose.r[0] * model[k][0] + pose.r[1] * model[k][1] + pose.t[0];
            const float y = pose.r[3] * model[k][0] + pose.r[4] * model[k][1] + pose.t[1];
            const float z = pose.r[6] * model[k][0] + pose.r[7] * model[k][1] + pose.t[2];
            corners[k][0] = camera_.cx + camera_.fx * x / z;
            corners[k][1] = camera_.cy + camera_.fy * y / z;
        }
    }

    // zedi-track over frames of the target moving along MovingPose.
    ProcessResult TrackMovingTarget(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            const KitPose34f pose = MovingPose(i);
            WriteFrame(i, &pose);
        }
        return Track({"--dataset", Path("set.xml"), "--images", Path("frames")});
    }

    // The row's corners are the target's at the pose, within 2 pixels.
    void ExpectCornersAt(const std::vector<std::string>& fields, const KitPose34f& pose) const
    {
        float corners[4][2];
        ProjectedCorners(pose, corners);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(std::atof(fields[11 + 2 * size_t(k)].c_str()), corners[k][0], 2.0) << fields[0];
            EXPECT_NEAR(std::atof(fields[12 + 2 * size_t(k)].c_str()), corners[k][1], 2.0) << fields[0];
        }
    }

    std::vector<uint8_t> picture_;
    // The library's own calibration of its 640 x 480 camera.
    // Drawn as the library's 640 x 480 camera sees.
    PinholeCamera camera_ = SequenceCamera();
};

TEST_F(ZediTrackDataSetTest, TheTargetIsPrintedAtTheRenderedPoseFromTheFrameOfItsDetection)
{
    constexpr int kFrames = 6;
    const ProcessResult run = TrackMovingTarget(kFrames);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0], "frame,kind,id,name,tx,ty,tz,qx,qy,qz,qw,c0x,c0y,c1x,c1y,c2x,c2y,c3x,c3y,ms");
    // Frame 0 is where the detector finds the target; it and each later frame have it.
    ASSERT_EQ(run.lines.size(), size_t(kFrames) + 1) << run.Text();
    std::string firstId;
    for (size_t line = 1; line < run.lines.size(); ++line) {
        const std::vector<std::string> fields = Fields(run.lines[line]);
        ASSERT_EQ(fields.size(), 20u) << run.lines[line];
        const int frame = std::atoi(fields[0].c_str());
        EXPECT_EQ(frame, int(line) - 1);
        EXPECT_EQ(fields[1], "image");
        EXPECT_EQ(fields[3], "cover");
        firstId = firstId.empty() ? fields[2] : firstId;
        EXPECT_EQ(fields[2], firstId) << "the target keeps its id";
        const KitPose34f truth = MovingPose(frame);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(std::atof(fields[4 + size_t(axis)].c_str()), truth.t[axis], 0.01 * truth.t[2])
                << run.lines[line];
        }
        const double q[4] = {std::atof(fields[7].c_str()), std::atof(fields[8].c_str()), std::atof(fields[9].c_str()),
                             std::atof(fields[10].c_str())};
        EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0, 1e-3);
        ExpectCornersAt(fields, truth);
        EXPECT_GT(std::atof(fields[19].c_str()), 0.0);
    }
}

TEST_F(ZediTrackDataSetTest, FramesWithoutTheTargetPrintOnlyTheHeader)
{
    for (int i = 0; i < 3; ++i) {
        WriteFrame(i, nullptr);
    }
    const ProcessResult run = Track({"--dataset", Path("set.xml"), "--images", Path("frames")});
    EXPECT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_EQ(run.lines.size(), 1u) << run.Text();
}

TEST_F(ZediTrackDataSetTest, AMissingDataSetOrASecondDataSetFailWithTheReason)
{
    WriteFrame(0, nullptr);
    const std::vector<std::string> base = {ZEDI_TRACK_PATH, "--image", Path("frames/000.pgm")};
    std::vector<std::string> missing = base;
    missing.insert(missing.end(), {"--dataset", Path("none.xml")});
    ExpectFailureExplained(missing, "zedi-track: cannot load the data set " + Path("none.xml"));
    // The image tracker has one active data set at a time.
    std::vector<std::string> two = base;
    two.insert(two.end(), {"--dataset", Path("set.xml"), "--dataset", Path("set.xml")});
    ExpectFailureExplained(two, "zedi-track: give one --dataset");
}

TEST_F(ZediTrackDataSetTest, AMultiTargetIsPrintedAtItsOriginWithTheCornersOfItsFirstPart)
{
    // The cover is the multi target's part, 0.05 to the right of its origin.
    DataSetWriter::MultiTargetEntry box;
    box.name = "box";
    box.parts.push_back({"cover", {0.05f, 0.0f, 0.0f}, {0, 0, 1, 0}});
    BuildDataSet({}, {box});
    constexpr int kFrames = 4;
    const ProcessResult run = TrackMovingTarget(kFrames);
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    ASSERT_EQ(run.lines.size(), size_t(kFrames) + 1) << "a row from the frame of the detection on\n" << run.Text();
    for (size_t line = 1; line < run.lines.size(); ++line) {
        const std::vector<std::string> fields = Fields(run.lines[line]);
        ASSERT_EQ(fields.size(), 20u) << run.lines[line];
        EXPECT_EQ(fields[1], "multi") << "the part is no trackable of its own";
        EXPECT_EQ(fields[3], "box");
        const KitPose34f truth = MovingPose(std::atoi(fields[0].c_str()));
        for (int axis = 0; axis < 3; ++axis) {
            const float origin = truth.t[axis] - 0.05f * truth.r[3 * axis];
            EXPECT_NEAR(std::atof(fields[4 + size_t(axis)].c_str()), origin, 0.01 * truth.t[2]) << run.lines[line];
        }
        ExpectCornersAt(fields, truth);
    }
}

// The frames and states of the button lines of a run, in order.
std::vector<std::pair<int, std::string>> ButtonLines(const ProcessResult& run)
{
    std::vector<std::pair<int, std::string>> lines;
    for (const std::string& line : run.lines) {
        const std::vector<std::string> fields = MarkerToolTest::Fields(line);
        if (fields.size() == 4 && fields[1] == "button") {
            EXPECT_EQ(fields[2], "cover/play") << line;
            lines.emplace_back(std::atoi(fields[0].c_str()), fields[3]);
        }
    }
    return lines;
}

TEST_F(ZediTrackDataSetTest, ACoveredVirtualButtonIsReportedPressedThenReleasedOnStandardError)
{
    const float play[4] = {0.03f, 0.06f, 0.08f, 0.01f};
    DataSetWriter::VirtualButtonEntry button;
    button.name = "play";
    std::copy(play, play + 4, button.rectangle);
    BuildDataSet({button}, {});
    // Still, as a button is judged on a steady target; covered in frames 6 to 13.
    const KitPose34f pose = ViewPose(0.1f, 0.05f, -0.01f, 0.005f, 0.5f);
    constexpr int kFrames = 22;
    for (int i = 0; i < kFrames; ++i) {
        WriteFrame(i, &pose, i >= 6 && i < 14 ? play : nullptr);
    }
    const ProcessResult run = Run({ZEDI_TRACK_PATH, "--publisher-key", TestPublisherKeys().publicKey, "--dataset",
                                   Path("set.xml"), "--images", Path("frames")});
    ASSERT_EQ(run.exitStatus, 0) << run.Text();
    EXPECT_NE(run.FindPrefix("21,image,"), -1) << "tracked under the hand and after it\n" << run.Text();
    const std::vector<std::pair<int, std::string>> lines = ButtonLines(run);
    ASSERT_EQ(lines.size(), 2u) << run.Text();
    EXPECT_EQ(lines[0].second, "pressed");
    EXPECT_GE(lines[0].first, 6);
    EXPECT_LT(lines[0].first, 14);
    EXPECT_EQ(lines[1].second, "released");
    EXPECT_GE(lines[1].first, 14);
    const ProcessResult quiet = Track({"--dataset", Path("set.xml"), "--images", Path("frames")});
    EXPECT_TRUE(ButtonLines(quiet).empty()) << "button lines stay off standard output";
}

}  // namespace
