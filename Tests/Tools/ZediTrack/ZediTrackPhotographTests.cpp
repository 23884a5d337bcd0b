// zedi-track over real photographs, the sample pictures Debian's opencv-doc
// installs: a graffiti wall seen 30-40 degrees off-axis against the
// homography published with it, a box on a cluttered table against OpenCV's
// own SIFT and RANSAC homography of the same pictures, and photographs
// without the target. Each photograph is scaled and padded into the
// camera's 640 x 480 frames; corner errors are in the photograph's pixels.

#include "Tests/Support/TestSigningKeys.h"
#include "Tests/Tools/MarkerToolRun.h"
#include "Tests/Tools/ZediTrack/PhotographFrames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A target is printed from the frame after the one it is detected on.
constexpr int kCopies = 3;
// Pictures of neither target.
const char* const kUnrelated[] = {"building.jpg", "fruits.jpg", "baboon.jpg", "home.jpg", "messi5.jpg",
                                  "starry_night.jpg"};

class ZediTrackPhotographTest : public MarkerToolTest {
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(kPhotographFolder)) {
            GTEST_SKIP() << "no photographs in " << kPhotographFolder << " (Debian's opencv-doc installs them)";
        }
    }

    // The data set NAME.xml of one target, the photograph, 0.2 wide.
    void BuildDataSet(const std::string& name, const std::string& photo) const
    {
        std::filesystem::create_directories(Path("sets"));
        const ProcessResult built =
            Run({ZEDI_DATASET_PATH, "--key", TestPublisherKeys().privateKey, "--name", name, "--target",
                 name + "=" + kPhotographFolder + "/" + photo + ":0.2", "--out", Path("sets")});
        ASSERT_EQ(built.exitStatus, 0) << built.Text();
    }

    // kCopies frames of the photograph, after those already in the folder.
    PhotoFraming WriteFrames(const std::string& photo, const std::string& folder) const
    {
        const cv::Mat picture = ReadPhotograph(photo);
        EXPECT_FALSE(picture.empty()) << photo;
        PhotoFraming framing;
        const cv::Mat frame = FramePhotograph(picture, &framing);
        std::filesystem::create_directories(Path(folder));
        for (int i = 0; i < kCopies; ++i) {
            const size_t count = size_t(std::distance(std::filesystem::directory_iterator(Path(folder)), {}));
            char name[32];
            std::snprintf(name, sizeof(name), "/%03zu.png", count);
            EXPECT_TRUE(cv::imwrite(Path(folder) + name, frame));
        }
        return framing;
    }

    // The rows zedi-track prints over the folder, the library's camera
    // calibrated with focal length f at the frame's centre when f is given.
    std::vector<std::vector<std::string>> Track(const std::string& set, const std::string& folder,
                                                double focal = 0) const
    {
        std::vector<std::string> command = {ZEDI_TRACK_PATH, "--publisher-key", TestPublisherKeys().publicKey,
                                            "--dataset", Path("sets/" + set + ".xml"), "--images", Path(folder)};
        if (focal > 0) {
            const std::string f = std::to_string(focal);
            command.insert(command.end(), {"--focal", f + "," + f, "--principal", "319.5,239.5"});
        }
        const ProcessResult run = RunQuietly(command);
        EXPECT_EQ(run.exitStatus, 0) << run.Text();
        std::vector<std::vector<std::string>> rows;
        for (size_t i = 1; i < run.lines.size(); ++i) {
            rows.push_back(Fields(run.lines[i]));
            EXPECT_EQ(rows.back().size(), 20u) << run.lines[i];
            EXPECT_EQ(rows.back()[3], set) << run.lines[i];
        }
        return rows;
    }

    // A row's corners in the photograph's pixels.
    static PhotoCorners RowCorners(const std::vector<std::string>& row, const PhotoFraming& framing)
    {
        PhotoCorners corners;
        for (size_t k = 0; k < 4 && row.size() == 20u; ++k) {
            corners.push_back(
                framing.ToPhoto({std::atof(row[11 + 2 * k].c_str()), std::atof(row[12 + 2 * k].c_str())}));
        }
        return corners;
    }
};

TEST_F(ZediTrackPhotographTest, TheWallSeenOffAxisIsFoundAtItsPublishedHomography)
{
    BuildDataSet("graf", "graf1.png");
    const PhotoFraming framing = WriteFrames("graf3.png", "graf3");
    const cv::Matx33d homography = PublishedGraffitiHomography();
    ASSERT_NE(cv::norm(homography), 0.0) << "no homography in H1to3p.xml";
    const cv::Size size = ReadPhotograph("graf1.png").size();
    const double focal = FocalFromHomography(homography, PictureCentre(size));
    ASSERT_TRUE(std::isfinite(focal)) << "graf1 is close to frontal";
    const PhotoCorners truth = MapCorners(homography, PictureCorners(size));
    const std::vector<std::vector<std::string>> rows = Track("graf", "graf3", focal * framing.scale);
    ASSERT_EQ(rows.size(), size_t(kCopies)) << "found on every frame, the first included";
    for (const std::vector<std::string>& row : rows) {
        const double error = MeanCornerDistance(RowCorners(row, framing), truth);
        std::printf("graf3 frame %s: focal %.1f px of graf3 (%.1f in the frame), mean corner error %.2f px\n",
                    row[0].c_str(), focal, focal * framing.scale, error);
        // Measured 0.95 to 0.97 px, the same on every run: a third more for
        // another compiler's rounding, well below a doubled error (1.9 px).
        EXPECT_LT(error, 1.3) << "frame " << row[0];
    }
}

TEST_F(ZediTrackPhotographTest, TheBoxAmongOtherThingsIsFoundWhereSiftPutsIt)
{
    BuildDataSet("box", "box.png");
    const PhotoFraming framing = WriteFrames("box_in_scene.png", "scene");
    const cv::Mat box = ReadPhotograph("box.png");
    const cv::Matx33d reference = SiftHomography(box, ReadPhotograph("box_in_scene.png"));
    ASSERT_NE(cv::norm(reference), 0.0) << "OpenCV found no homography";
    const PhotoCorners expected = MapCorners(reference, PictureCorners(box.size()));
    const std::vector<std::vector<std::string>> rows = Track("box", "scene");
    ASSERT_EQ(rows.size(), size_t(kCopies)) << "found on every frame, the first included";
    for (const std::vector<std::string>& row : rows) {
        const double difference = MeanCornerDistance(RowCorners(row, framing), expected);
        std::printf("box_in_scene frame %s: corners %.2f px from SIFT's on average\n", row[0].c_str(), difference);
        // Measured 1.76 px on every run and frame: a third more for another
        // compiler's rounding, well below a doubled difference (3.5 px).
        EXPECT_LT(difference, 2.3) << "frame " << row[0];
    }
}

TEST_F(ZediTrackPhotographTest, NeitherTargetIsReportedInPicturesWithoutIt)
{
    BuildDataSet("graf", "graf1.png");
    BuildDataSet("box", "box.png");
    WriteFrames("box_in_scene.png", "without-graf");
    WriteFrames("graf3.png", "without-box");
    for (const char* photo : kUnrelated) {
        WriteFrames(photo, "without-graf");
        WriteFrames(photo, "without-box");
    }
    // Frame n shows picture n / kCopies of the folder.
    for (const char* set : {"graf", "box"}) {
        for (const std::vector<std::string>& row : Track(set, std::string("without-") + set)) {
            ADD_FAILURE() << set << " reported in frame " << row[0];
        }
    }
}

}  // namespace
