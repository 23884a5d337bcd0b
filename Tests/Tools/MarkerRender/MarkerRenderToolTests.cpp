// zedi-marker-render: its pictures in each format, the ArUco twin scene, lens
// distortion and brightness gradient as the ground truth says, and its errors.

#include "Tests/Tools/MarkerToolRun.h"
#include "Tools/MarkerRender/Library/ArucoMarker.h"
#include "Tools/MarkerRender/Library/GreyPicture.h"

#include <gtest/gtest.h>
#include <opencv2/aruco.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

class MarkerRenderToolTest : public MarkerToolTest {
protected:
    ProcessResult Render(const std::string& out, const std::vector<std::string>& options) const
    {
        std::vector<std::string> command = {ZEDI_MARKER_RENDER_PATH, "--out", Path(out)};
        command.insert(command.end(), options.begin(), options.end());
        return Run(command);
    }

    GreyPicture Read(const std::string& name) const
    {
        GreyPicture picture;
        EXPECT_TRUE(ReadGreyPicture(Path(name), picture)) << name;
        return picture;
    }

    // Truth corners of the first marker of frame 0, as (x, y) pairs.
    std::vector<double> TruthCorners(const std::string& out) const
    {
        const std::vector<std::string> lines = FileLines(Path(out + "/truth.csv"));
        EXPECT_GE(lines.size(), 2u);
        std::vector<double> corners;
        if (lines.size() >= 2) {
            const std::vector<std::string> fields = Fields(lines[1]);
            for (size_t k = 11; k < 19 && k < fields.size(); ++k) {
                corners.push_back(std::atof(fields[k].c_str()));
            }
        }
        EXPECT_EQ(corners.size(), 8u);
        return corners;
    }
};

TEST_F(MarkerRenderToolTest, FormatsHoldTheSameGreyPicture)
{
    const std::vector<std::string> scene = {"--marker", "frame:17:80", "--pose", "10,5,500,30,20", "--noise", "2"};
    for (const char* format : {"pgm", "png", "nv12"}) {
        std::vector<std::string> options = scene;
        options.insert(options.end(), {"--format", format});
        ASSERT_EQ(Render(format, options).exitStatus, 0) << format;
    }
    const GreyPicture pgm = Read("pgm/frame-0000.pgm");
    const GreyPicture png = Read("png/frame-0000.png");
    ASSERT_EQ(pgm.width, 640);
    ASSERT_EQ(pgm.height, 480);
    EXPECT_EQ(png.pixels, pgm.pixels);
    const std::vector<std::string> nv12Path = {Path("nv12/frame-0000.nv12")};
    std::ifstream file(nv12Path[0], std::ios::binary);
    const std::vector<uint8_t> nv12((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(nv12.size(), 640u * 480u * 3u / 2u);
    EXPECT_TRUE(std::equal(pgm.pixels.begin(), pgm.pixels.end(), nv12.begin())) << "the grey plane comes first";
    EXPECT_TRUE(std::all_of(nv12.begin() + 640 * 480, nv12.end(), [](uint8_t v) { return v == 128; }));
}

TEST_F(MarkerRenderToolTest, NoiseDiffersFromFrameToFrameAndRepeatsOnTheNextRun)
{
    const std::vector<std::string> still = {"--marker", "frame:4:80", "--pose", "0,0,500,0,0", "--noise", "3",
                                            "--frames", "2"};
    ASSERT_EQ(Render("first", still).exitStatus, 0);
    ASSERT_EQ(Render("second", still).exitStatus, 0);
    const GreyPicture frame0 = Read("first/frame-0000.pgm");
    EXPECT_NE(Read("first/frame-0001.pgm").pixels, frame0.pixels) << "a still marker under fresh noise";
    EXPECT_EQ(Read("second/frame-0000.pgm").pixels, frame0.pixels) << "the same frame drawn again";
}

TEST_F(MarkerRenderToolTest, ArucoTwinIsFoundByOpenCvAtTheTruthCorners)
{
    ASSERT_EQ(Render("scene", {"--marker", "frame:23:80", "--pose", "-30,20,450,25,35", "--aruco"}).exitStatus, 0);
    const GreyPicture picture = Read("scene/aruco/frame-0000.pgm");
    ASSERT_EQ(picture.pixels.size(), 640u * 480u);
    const cv::Mat image(picture.height, picture.width, CV_8UC1, const_cast<uint8_t*>(picture.pixels.data()));
    std::vector<int> ids;
    std::vector<std::vector<cv::Point2f>> corners;
    cv::aruco::detectMarkers(image, ArucoDictionary(), corners, ids);
    ASSERT_EQ(ids, std::vector<int>{23});
    const std::vector<double> truth = TruthCorners("scene");
    ASSERT_EQ(truth.size(), 8u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(corners[0][k].x, truth[2 * k], 1.0) << k;
        EXPECT_NEAR(corners[0][k].y, truth[2 * k + 1], 1.0) << k;
    }
    const GreyPicture ours = Read("scene/frame-0000.pgm");
    EXPECT_NE(ours.pixels, picture.pixels) << "our marker is drawn beside, not the ArUco one";
}

TEST_F(MarkerRenderToolTest, DistortedCornersAreWhereTheMarkerIsDrawn)
{
    const std::vector<std::string> scene = {"--marker", "simple:9:80", "--pose", "120,80,450,0,0"};
    std::vector<std::string> distorted = scene;
    distorted.insert(distorted.end(), {"--radial", "-0.3,0.1"});
    ASSERT_EQ(Render("plain", scene).exitStatus, 0);
    ASSERT_EQ(Render("distorted", distorted).exitStatus, 0);
    const std::vector<double> plain = TruthCorners("plain");
    const std::vector<double> bent = TruthCorners("distorted");
    ASSERT_EQ(bent.size(), 8u);
    ASSERT_EQ(plain.size(), 8u);
    // Barrel distortion pulls the off-centre corners toward the centre.
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_LT(std::hypot(bent[2 * k] - 320, bent[2 * k + 1] - 240),
                  std::hypot(plain[2 * k] - 320, plain[2 * k + 1] - 240) - 1)
            << k;
    }
    const GreyPicture picture = Read("distorted/frame-0000.pgm");
    const auto grey = [&](double x, double y) {
        return picture.pixels[size_t(std::lround(y)) * size_t(picture.width) + size_t(std::lround(x))];
    };
    // Each corner of the black ring: dark three pixels inside, bright three outside.
    const double cx = (bent[0] + bent[2] + bent[4] + bent[6]) / 4;
    const double cy = (bent[1] + bent[3] + bent[5] + bent[7]) / 4;
    for (size_t k = 0; k < 4; ++k) {
        const double dx = bent[2 * k] - cx;
        const double dy = bent[2 * k + 1] - cy;
        const double length = std::hypot(dx, dy);
        EXPECT_LT(grey(bent[2 * k] - 3 * dx / length, bent[2 * k + 1] - 3 * dy / length), 80) << k;
        EXPECT_GT(grey(bent[2 * k] + 3 * dx / length, bent[2 * k + 1] + 3 * dy / length), 180) << k;
    }
}

// A template's picture fills the interior inside its black border; a
// picture marker's fills the whole square.
TEST_F(MarkerRenderToolTest, PictureMarkersShowTheirPicture)
{
    // Left half dark grey, right half light grey.
    std::string pixels;
    for (int row = 0; row < 16; ++row) {
        pixels += std::string(8, char(60)) + std::string(8, char(180));
    }
    std::ofstream(Path("pattern.pgm"), std::ios::binary) << "P5\n16 16\n255\n" << pixels;
    // 160 pixels across, centred: a template's border is 20 pixels, its interior 120.
    struct Case {
        const char* kind;
        int nearEdgeGrey;
    };
    for (const Case& test : {Case{"template", 30}, Case{"picture", 60}}) {
        ASSERT_EQ(Render(test.kind, {"--marker", std::string(test.kind) + ":" + Path("pattern.pgm") + ":80", "--pose",
                                     "0,0,400,0,0"})
                      .exitStatus,
                  0)
            << test.kind;
        const GreyPicture picture = Read(std::string(test.kind) + "/frame-0000.pgm");
        ASSERT_EQ(picture.pixels.size(), 640u * 480u);
        const auto grey = [&](int x, int y) { return int(picture.pixels[size_t(y) * 640 + size_t(x)]); };
        EXPECT_EQ(grey(320 - 30, 240), 60) << test.kind;
        EXPECT_EQ(grey(320 + 30, 240), 180) << test.kind;
        EXPECT_EQ(grey(320 - 70, 240), test.nearEdgeGrey) << test.kind << " near the edge";
        EXPECT_EQ(grey(320 - 90, 240), 220) << test.kind << " background";
        const std::vector<std::string> row = Fields(FileLines(Path(std::string(test.kind) + "/truth.csv")).at(1));
        ASSERT_EQ(row.size(), 20u);
        EXPECT_EQ(row[2], "-1");
        EXPECT_EQ(row[3], "pattern");
    }
}

TEST_F(MarkerRenderToolTest, GradientRaisesTheBackgroundFromLeftToRight)
{
    ASSERT_EQ(Render("lit", {"--marker", "frame:1:80", "--pose", "0,0,900,0,0", "--gradient", "-60"}).exitStatus, 0);
    const GreyPicture picture = Read("lit/frame-0000.pgm");
    ASSERT_EQ(picture.pixels.size(), 640u * 480u);
    EXPECT_EQ(picture.pixels[10 * 640 + 0], 250);
    EXPECT_EQ(picture.pixels[10 * 640 + 639], 190);
}

TEST_F(MarkerRenderToolTest, SequenceMovesFromPoseToPose)
{
    ASSERT_EQ(Render("moving", {"--marker", "frame:2:50", "--pose", "-40,0,500,0,0", "--to", "40,20,600,0,90",
                                "--frames", "5", "--format", "png"})
                  .exitStatus,
              0);
    const std::vector<std::string> lines = FileLines(Path("moving/truth.csv"));
    ASSERT_EQ(lines.size(), 6u);
    const double expected[5][3] = {{-40, 0, 500}, {-20, 5, 525}, {0, 10, 550}, {20, 15, 575}, {40, 20, 600}};
    for (size_t frame = 0; frame < 5; ++frame) {
        const std::vector<std::string> fields = Fields(lines[frame + 1]);
        ASSERT_EQ(fields.size(), 20u);
        EXPECT_EQ(fields[0], std::to_string(frame));
        EXPECT_EQ(fields[3], "frame-2");
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(std::atof(fields[4 + axis].c_str()), expected[frame][axis], 1e-3) << frame << axis;
        }
        EXPECT_TRUE(std::filesystem::exists(Path("moving/frame-000" + std::to_string(frame) + ".png"))) << frame;
    }
    // Facing the camera (half a turn about x), then rolled by a quarter turn
    // about the view axis: (cos 45, sin 45, 0, 0) up to sign.
    const std::vector<std::string> last = Fields(lines[5]);
    const double expectedQuaternion[4] = {std::sqrt(0.5), std::sqrt(0.5), 0, 0};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(std::fabs(std::atof(last[7 + k].c_str())), expectedQuaternion[k], 1e-4) << "q" << k;
    }
}

TEST_F(MarkerRenderToolTest, BadOptionsFailWithTheReason)
{
    struct Case {
        const char* label;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"no output folder", {"--marker", "frame:1:80", "--pose", "0,0,500,0,0"}},
        {"no marker", {"--out", Path("x")}},
        {"marker without pose", {"--out", Path("x"), "--marker", "frame:1:80"}},
        {"pose before marker", {"--out", Path("x"), "--pose", "0,0,500,0,0", "--marker", "frame:1:80"}},
        {"unknown kind", {"--out", Path("x"), "--marker", "round:1:80", "--pose", "0,0,500,0,0"}},
        {"identifier too large", {"--out", Path("x"), "--marker", "frame:512:80", "--pose", "0,0,500,0,0"}},
        {"pose behind the camera", {"--out", Path("x"), "--marker", "frame:1:80", "--pose", "0,0,-5,0,0"}},
        {"missing template", {"--out", Path("x"), "--marker", "template:" + Path("none.pgm") + ":80"}},
        {"no ArUco twin", {"--out", Path("x"), "--marker", "frame:77:80", "--pose", "0,0,500,0,0", "--aruco"}},
        {"unknown format", {"--out", Path("x"), "--marker", "frame:1:80", "--pose", "0,0,500,0,0", "--format", "bmp"}},
        {"negative blur", {"--out", Path("x"), "--marker", "frame:1:80", "--pose", "0,0,500,0,0", "--blur", "-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> command = {ZEDI_MARKER_RENDER_PATH};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        ExpectFailureExplained(command, "zedi-marker-render: ");
        EXPECT_FALSE(std::filesystem::exists(Path("x/truth.csv")));
    }
}

}  // namespace
