// zedi-track over sequences that zedi-marker-render draws through the
// library's own camera calibration: what it prints against the ground truth
// beside the pictures, and how it fails.

#include "Tests/Tools/MarkerToolRun.h"
#include "Tests/Support/TestSigningKeys.h"
#include "Tools/Sequence/DemoSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kHeader = "frame,kind,id,name,tx,ty,tz,qx,qy,qz,qw,c0x,c0y,c1x,c1y,c2x,c2y,c3x,c3y,ms";

class ZediTrackToolTest : public MarkerToolTest {
protected:
    // Drawn as the library's 640 x 480 camera sees, unless the options say otherwise.
    void Render(const std::vector<std::string>& options, const std::string& out = "frames")
    {
        const PinholeCamera camera = SequenceCamera();
        std::vector<std::string> command = {ZEDI_MARKER_RENDER_PATH, "--out", Path(out), "--focal",
                                            std::to_string(camera.fx) + "," + std::to_string(camera.fy),
                                            "--principal", std::to_string(camera.cx) + "," + std::to_string(camera.cy)};
        command.insert(command.end(), options.begin(), options.end());
        const ProcessResult rendered = Run(command);
        ASSERT_EQ(rendered.exitStatus, 0) << rendered.Text();
    }

    ProcessResult Track(const std::vector<std::string>& options) const
    {
        std::vector<std::string> command = {ZEDI_TRACK_PATH, "--publisher-key", TestPublisherKeys().publicKey};
        command.insert(command.end(), options.begin(), options.end());
        return RunQuietly(command);
    }

    static double Number(const std::vector<std::string>& fields, size_t index) { return std::atof(fields[index].c_str()); }
};

using RowKey = std::pair<int, int>;  // frame, id

std::map<RowKey, std::vector<std::string>> RowsByFrameAndId(const std::vector<std::string>& lines)
{
    std::map<RowKey, std::vector<std::string>> rows;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> fields = MarkerToolTest::Fields(lines[i]);
        EXPECT_EQ(fields.size(), 20u) << lines[i];
        if (fields.size() == 20u) {
            const RowKey key{std::atoi(fields[0].c_str()), std::atoi(fields[2].c_str())};
            EXPECT_EQ(rows.count(key), 0u) << "printed twice: " << lines[i];
            rows[key] = std::move(fields);
        }
    }
    return rows;
}

struct SequenceCase {
    const char* label;
    std::vector<std::string> scene;
    std::vector<std::string> trackedMarkers;
    std::vector<std::string> effects;
    // How far off the translation may be, as a share of the distance.
    double offsetShare;
};

TEST_F(ZediTrackToolTest, RenderedSequenceIsPrintedAtItsGroundTruth)
{
    // Sides of about 140 to 190 pixels, then of about 80 pixels, where a
    // followed corner a pixel off already costs 2% of the distance.
    const std::vector<std::string> near = {"--marker", "frame:5:80", "--pose", "-25,13,383,10,0", "--to",
                                           "8.5,-4,400,30,30", "--marker", "frame:301:80", "--pose",
                                           "85,47,366,25,-30", "--to", "76,38,357,15,-20"};
    const std::vector<std::string> far = {"--marker", "frame:5:60", "--pose", "-34,0,510,10,0", "--to",
                                          "-17,4,519,25,10", "--marker", "frame:301:60", "--pose",
                                          "68,34,510,15,0", "--to", "60,30,502,10,10"};
    // The camera hands the library video-range frames: under a gradient the
    // thresholder has less contrast than the drawn picture, and the corners
    // move by a fraction of a pixel.
    const std::vector<std::string> effects = {"--format", "png", "--blur", "0.8", "--noise", "3", "--gradient", "10"};
    const SequenceCase cases[] = {
        {"grey PGM, clean", near, {"5:80", "301:80"}, {"--format", "pgm"}, 0.01},
        {"PNG, blur, noise and gradient", near, {"5:80", "301:80"}, effects, 0.015},
        {"smaller markers, grey PGM, clean", far, {"5:60", "301:60"}, {"--format", "pgm"}, 0.01},
        {"smaller markers, PNG, blur, noise and gradient", far, {"5:60", "301:60"}, effects, 0.015},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code error;
        std::filesystem::remove_all(Path("frames"), error);
        std::vector<std::string> options = {"--frames", "8"};
        options.insert(options.end(), c.scene.begin(), c.scene.end());
        options.insert(options.end(), c.effects.begin(), c.effects.end());
        Render(options);
        std::vector<std::string> trackOptions;
        for (const std::string& marker : c.trackedMarkers) {
            trackOptions.insert(trackOptions.end(), {"--marker", marker});
        }
        trackOptions.insert(trackOptions.end(), {"--images", Path("frames")});
        const ProcessResult tracked = Track(trackOptions);
        ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
        ASSERT_FALSE(tracked.lines.empty());
        EXPECT_EQ(tracked.lines[0], kHeader);
        const std::vector<std::string> truthLines = FileLines(Path("frames/truth.csv"));
        ASSERT_EQ(truthLines.size(), 17u);
        EXPECT_EQ(truthLines[0], kHeader);
        const auto truth = RowsByFrameAndId(truthLines);
        const auto found = RowsByFrameAndId(tracked.lines);
        EXPECT_EQ(found.size(), truth.size()) << tracked.Text();
        for (const auto& [key, expected] : truth) {
            SCOPED_TRACE(testing::Message() << "frame " << key.first << " marker " << key.second);
            const auto at = found.find(key);
            ASSERT_NE(at, found.end()) << tracked.Text();
            const std::vector<std::string>& row = at->second;
            EXPECT_EQ(row[1], "marker");
            EXPECT_EQ(row[3], "frame-" + std::to_string(key.second));
            double distance = 0;
            double offset = 0;
            for (size_t axis = 4; axis < 7; ++axis) {
                distance += Number(expected, axis) * Number(expected, axis);
                offset += std::pow(Number(row, axis) - Number(expected, axis), 2);
            }
            EXPECT_LT(std::sqrt(offset), c.offsetShare * std::sqrt(distance)) << "translation";
            // The same turn whatever the quaternion's sign: within 3 degrees.
            double dot = 0;
            for (size_t k = 7; k < 11; ++k) {
                dot += Number(row, k) * Number(expected, k);
            }
            EXPECT_GT(std::fabs(dot), std::cos(1.5 * M_PI / 180)) << "orientation";
            for (size_t k = 11; k < 19; ++k) {
                EXPECT_NEAR(Number(row, k), Number(expected, k), 2.0) << "corner coordinate " << (k - 11);
            }
            const double milliseconds = Number(row, 19);
            EXPECT_TRUE(std::isfinite(milliseconds) && milliseconds > 0) << row[19];
        }
    }
}

// Five markers, some on the darker side of a brightness gradient, out of
// focus and noisy: each is printed from the first frame on.
TEST_F(ZediTrackToolTest, EveryMarkerOfASequenceIsFoundFromItsFirstFrame)
{
    const std::vector<std::string> camera = {"--focal", "800,800", "--principal", "320,240"};
    Render({camera[0], camera[1], camera[2], camera[3], "--frames", "12", "--blur", "0.8", "--noise", "2", "--gradient", "30",
            "--marker", "frame:3:60", "--pose", "-150,-100,600,10,0", "--to", "-120,-80,900,45,60",
            "--marker", "frame:7:60", "--pose", "150,-100,500,0,20", "--to", "100,-90,800,40,-40",
            "--marker", "frame:12:60", "--pose", "0,0,700,20,0", "--to", "30,20,500,-30,90",
            "--marker", "frame:25:60", "--pose", "-150,120,800,30,45", "--to", "-100,100,600,0,0",
            "--marker", "frame:40:60", "--pose", "160,120,900,45,10", "--to", "140,110,600,10,100"});
    std::vector<std::string> options = {camera[0], camera[1], camera[2], camera[3], "--images", Path("frames")};
    for (const char* marker : {"3:60", "7:60", "12:60", "25:60", "40:60"}) {
        options.insert(options.end(), {"--marker", marker});
    }
    const ProcessResult tracked = Track(options);
    ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
    const auto truth = RowsByFrameAndId(FileLines(Path("frames/truth.csv")));
    ASSERT_EQ(truth.size(), 60u);
    const auto found = RowsByFrameAndId(tracked.lines);
    for (const auto& [key, expected] : truth) {
        EXPECT_EQ(found.count(key), 1u) << "frame " << key.first << " marker " << key.second;
    }
}

TEST_F(ZediTrackToolTest, OnlyConfiguredMarkersInThePictureArePrinted)
{
    // Marker 7 is drawn but not asked for; marker 9 is asked for but out of view.
    Render({"--marker", "frame:7:80", "--pose", "0,0,500,0,0", "--marker", "frame:9:80", "--pose", "4000,0,500,0,0"});
    const ProcessResult tracked = Track({"--marker", "9:80", "--image", Path("frames/frame-0000.pgm")});
    EXPECT_EQ(tracked.exitStatus, 0) << tracked.Text();
    EXPECT_EQ(tracked.lines, std::vector<std::string>{kHeader});
}

TEST_F(ZediTrackToolTest, SinglePictureIsTrackedAsFrameZero)
{
    Render({"--marker", "frame:44:80", "--pose", "20,-10,480,20,15", "--format", "png"});
    const ProcessResult tracked = Track({"--marker", "44:80", "--image", Path("frames/frame-0000.png")});
    ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
    ASSERT_EQ(tracked.lines.size(), 2u) << tracked.Text();
    const std::vector<std::string> row = Fields(tracked.lines[1]);
    ASSERT_EQ(row.size(), 20u);
    EXPECT_EQ(row[0], "0");
    EXPECT_EQ(row[2], "44");
    EXPECT_NEAR(Number(row, 6), 480, 4.8);
}

// Each picture alone, the library afresh for each: a marker of one picture is
// not carried into the next (as its keep-alive would carry it over a
// folder), and each is placed where its own picture shows it.
TEST_F(ZediTrackToolTest, PicturesTrackedAloneAreEachTrackedAsIfGivenAlone)
{
    Render({"--marker", "frame:44:80", "--pose", "20,-10,480,20,15"}, "first");
    Render({"--marker", "frame:9:80", "--pose", "0,0,500,0,0"}, "other");
    Render({"--marker", "frame:44:80", "--pose", "-30,10,600,0,10"}, "last");
    std::filesystem::create_directory(Path("lone"));
    const char* order[] = {"first", "other", "last"};
    for (int32_t i = 0; i < 3; ++i) {
        std::filesystem::copy_file(Path(std::string(order[i]) + "/frame-0000.pgm"),
                                   Path("lone/frame-000" + std::to_string(i) + ".pgm"));
    }
    const ProcessResult tracked = Track({"--marker", "44:80", "--images", Path("lone"), "--alone"});
    ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
    ASSERT_EQ(tracked.lines.front(), kHeader);
    const auto found = RowsByFrameAndId(tracked.lines);
    ASSERT_EQ(found.size(), 2u) << tracked.Text();
    ASSERT_EQ(found.count({0, 44}), 1u) << tracked.Text();
    ASSERT_EQ(found.count({2, 44}), 1u) << tracked.Text();
    EXPECT_NEAR(Number(found.at({0, 44}), 6), 480, 4.8);
    EXPECT_NEAR(Number(found.at({2, 44}), 6), 600, 6);
}

TEST_F(ZediTrackToolTest, ConfigurationFileMarkersArePrintedWithTheirNames)
{
    Render({"--marker", "frame:21:80", "--pose", "-90,0,500,10,0", "--marker", "frame:37:60", "--pose",
            "100,20,500,0,20"});
    std::ofstream(Path("markers.xml")) << "<ZEDIConfig><Tracking>"
                                          "<Marker name='door' type='id-frame' id='21' size='80 80'/>"
                                          "<Marker name='shelf' type='id-frame' id='37' size='60 60'/>"
                                          "</Tracking></ZEDIConfig>";
    const ProcessResult tracked = Track({"--config", Path("markers.xml"), "--image", Path("frames/frame-0000.pgm")});
    ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
    const auto found = RowsByFrameAndId(tracked.lines);
    ASSERT_EQ(found.size(), 2u) << tracked.Text();
    const std::pair<int, const char*> expected[] = {{21, "door"}, {37, "shelf"}};
    for (const auto& [id, name] : expected) {
        const auto at = found.find({0, id});
        ASSERT_NE(at, found.end()) << id << ": " << tracked.Text();
        EXPECT_EQ(at->second[3], name);
        EXPECT_NEAR(Number(at->second, 6), 500, 5) << name;
    }
}

// A 16 x 16 grey picture with a dark block at the top left over a ramp, so
// that no quarter turn matches it.
std::vector<uint8_t> TemplatePicture()
{
    constexpr int kSide = 16;
    std::vector<uint8_t> picture(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            picture[size_t(y * kSide + x)] = x < 6 && y < 6 ? 40 : uint8_t(60 + 9 * x + 2 * y);
        }
    }
    return picture;
}

// The picture as the library stores a pattern: its row i runs up column i of
// the picture from the bottom.
std::vector<uint8_t> StoredPattern(const std::vector<uint8_t>& picture)
{
    constexpr int kSide = 16;
    std::vector<uint8_t> pattern(picture.size());
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            pattern[size_t(i * kSide + j)] = picture[size_t((kSide - 1 - j) * kSide + i)];
        }
    }
    return pattern;
}

void WriteGreyPgm(const std::string& path, const std::vector<uint8_t>& pixels)
{
    std::ofstream file(path, std::ios::binary);
    file << "P5\n16 16\n255\n";
    file.write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
}

struct ConfiguredKindCase {
    const char* label;
    std::string rendered;
    std::string entry;
    int id;
};

// Each kind of marker a configuration file names is made, tracked and
// printed under its name, at the pose it was drawn at.
TEST_F(ZediTrackToolTest, EveryKindOfConfiguredMarkerIsTrackedAtItsDrawnPose)
{
    WriteGreyPgm(Path("picture.pgm"), TemplatePicture());
    WriteGreyPgm(Path("pattern.pgm"), StoredPattern(TemplatePicture()));
    const ConfiguredKindCase cases[] = {
        {"frame marker", "frame:21:80", "type='id-frame' id='21'", 21},
        {"simple-ID marker", "simple:37:80", "type='id-simple' id='37'", 37},
        {"template marker", "template:" + Path("picture.pgm") + ":80",
         "type='template' file='" + Path("pattern.pgm") + "'", -1},
    };
    for (const ConfiguredKindCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code error;
        std::filesystem::remove_all(Path("frames"), error);
        Render({"--frames", "4", "--marker", c.rendered, "--pose", "-20,10,420,10,0", "--to", "10,-5,400,20,15"});
        std::ofstream(Path("markers.xml")) << "<ZEDIConfig><Tracking><Marker name='sign' " << c.entry
                                           << " size='80 80'/></Tracking></ZEDIConfig>";
        const ProcessResult tracked = Track({"--config", Path("markers.xml"), "--images", Path("frames")});
        ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
        const auto found = RowsByFrameAndId(tracked.lines);
        const auto truth = RowsByFrameAndId(FileLines(Path("frames/truth.csv")));
        ASSERT_EQ(truth.size(), 4u);
        EXPECT_EQ(found.size(), truth.size()) << tracked.Text();
        for (const auto& [key, expected] : truth) {
            SCOPED_TRACE(testing::Message() << "frame " << key.first);
            EXPECT_EQ(key.second, c.id);
            const auto at = found.find(key);
            ASSERT_NE(at, found.end()) << tracked.Text();
            EXPECT_EQ(at->second[1], "marker");
            EXPECT_EQ(at->second[3], "sign");
            for (size_t axis = 4; axis < 7; ++axis) {
                EXPECT_NEAR(Number(at->second, axis), Number(expected, axis), 0.02 * 420) << "axis " << (axis - 4);
            }
        }
    }
}

struct CalibrationCase {
    const char* label;
    // The camera the marker is drawn through, and zedi-track's options.
    std::vector<std::string> drawn;
    std::vector<std::string> given;
};

TEST_F(ZediTrackToolTest, CalibrationIsThePlayersCameraUnlessGiven)
{
    // Only the calibration the picture was drawn through gives the drawn
    // distance, offset and corners back, whatever the picture's size.
    const std::vector<std::string> other = {"--focal", "820,800", "--principal", "300.5,250"};
    const std::vector<std::string> wide = {"--focal", "1500,1490", "--principal", "650,350"};
    const std::vector<std::string> small = {"--focal", "400,400", "--principal", "160.5,119"};
    const std::vector<std::string> upright = {"--focal", "700,700", "--principal", "240,320"};
    const CalibrationCase cases[] = {
        {"the player's camera", {}, {}},
        {"another camera, given", other, other},
        {"1280 x 720, png", {"--size", "1280,720", wide[0], wide[1], wide[2], wide[3], "--format", "png"}, wide},
        {"320 x 240", {"--size", "320,240", small[0], small[1], small[2], small[3]}, small},
        {"480 x 640, upright", {"--size", "480,640", upright[0], upright[1], upright[2], upright[3]}, upright},
        // The library's camera of that size: the larger side times 1.0643, centred.
        {"800 x 600, no calibration given", {"--size", "800,600", "--focal", "851.44,851.44", "--principal", "400,300"},
         {}},
    };
    for (const CalibrationCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::error_code error;
        std::filesystem::remove_all(Path("frames"), error);
        std::vector<std::string> scene = {"--marker", "frame:3:80", "--pose", "30,-20,500,20,10"};
        scene.insert(scene.end(), c.drawn.begin(), c.drawn.end());
        Render(scene);
        std::vector<std::string> options = {"--marker", "3:80", "--images", Path("frames")};
        options.insert(options.end(), c.given.begin(), c.given.end());
        const ProcessResult tracked = Track(options);
        ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
        ASSERT_EQ(tracked.lines.size(), 2u) << tracked.Text();
        const std::vector<std::string> row = Fields(tracked.lines[1]);
        ASSERT_EQ(row.size(), 20u);
        EXPECT_EQ(row[2], "3");
        EXPECT_NEAR(Number(row, 4), 30, 1);
        EXPECT_NEAR(Number(row, 5), -20, 1);
        EXPECT_NEAR(Number(row, 6), 500, 5);
        const std::vector<std::string> truth = Fields(FileLines(Path("frames/truth.csv")).at(1));
        ASSERT_EQ(truth.size(), 20u);
        for (size_t k = 11; k < 19; ++k) {
            EXPECT_NEAR(Number(row, k), Number(truth, k), 1.0) << "corner coordinate " << (k - 11);
        }
    }
}

TEST_F(ZediTrackToolTest, MarkersAndADataSetAreTrackedTogether)
{
    // The demo's sequence: the image target "stones", 150 wide, and frame marker 7 ("seven"), 60 wide.
    ASSERT_EQ(Run({ZEDI_SEQUENCE_PATH, "--out", Path("demo"), "--frames", "8"}).exitStatus, 0);
    const ProcessResult built = Run({ZEDI_DATASET_PATH, "--key", TestPublisherKeys().privateKey, "--name", "demo", "--target",
                                     "stones=" + Path("demo/stones.png") + ":150", "--out", Path("demo")});
    ASSERT_EQ(built.exitStatus, 0) << built.Text();
    const ProcessResult tracked =
        Track({"--marker", "7:60", "--dataset", Path("demo/demo.xml"), "--images", Path("demo/frames")});
    ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
    // The truth's translation columns of the image target, and the frames in view of the marker.
    std::map<int, std::vector<double>> stones;
    std::set<int> sevenInView;
    for (const std::string& line : FileLines(Path("demo/truth.csv"))) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() == 16 && fields[1] == "stones") {
            stones[std::atoi(fields[0].c_str())] = {Number(fields, 7), Number(fields, 11), Number(fields, 15)};
        }
        if (fields.size() == 16 && fields[1] == "seven" && fields[2] == "1") {
            sevenInView.insert(std::atoi(fields[0].c_str()));
        }
    }
    ASSERT_EQ(stones.size(), 8u);
    // The demo turns away from both for a while, so the check below sees frames without the marker.
    ASSERT_LT(sevenInView.size(), 8u);
    std::map<int, int> kindsByFrame;
    for (size_t i = 1; i < tracked.lines.size(); ++i) {
        const std::vector<std::string> row = Fields(tracked.lines[i]);
        ASSERT_EQ(row.size(), 20u) << tracked.lines[i];
        const int frame = std::atoi(row[0].c_str());
        if (row[1] == "marker") {
            EXPECT_EQ(row[3], "frame-7");
            kindsByFrame[frame] |= 1;
            continue;
        }
        EXPECT_EQ(row[1], "image");
        EXPECT_EQ(row[3], "stones");
        kindsByFrame[frame] |= 2;
        const std::vector<double>& truth = stones[frame];
        ASSERT_EQ(truth.size(), 3u) << tracked.lines[i];
        for (size_t axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(Number(row, 4 + axis), truth[axis], 0.01 * truth[2]) << tracked.lines[i];
        }
    }
    const auto markerPrinted = [&](int frame) {
        const auto at = kindsByFrame.find(frame);
        return at != kindsByFrame.end() && (at->second & 1) != 0;
    };
    for (int frame = 0; frame < 8; ++frame) {
        // A marker that leaves the view is still reported, at its forecast pose, until the library's keep-alive
        // time has passed since it was last seen: how many frames that spans depends on how fast they are tracked.
        if (sevenInView.count(frame) != 0) {
            EXPECT_TRUE(markerPrinted(frame)) << "frame " << frame << " shows the marker\n" << tracked.Text();
        } else if (markerPrinted(frame)) {
            EXPECT_TRUE(frame > 0 && markerPrinted(frame - 1))
                << "frame " << frame << " does not show the marker and follows a frame without it\n"
                << tracked.Text();
        }
    }
    const auto both = [](const std::pair<const int, int>& kinds) { return kinds.second == 3; };
    EXPECT_TRUE(std::any_of(kindsByFrame.begin(), kindsByFrame.end(), both)) << "both in one frame\n" << tracked.Text();
}

struct ErrorCase {
    const char* label;
    std::vector<std::string> arguments;
};

TEST_F(ZediTrackToolTest, ErrorsGoToStandardErrorWithAFailingExit)
{
    Render({"--marker", "frame:3:80", "--pose", "0,0,500,0,0", "--size", "320,240"});
    Render({"--marker", "frame:3:80", "--pose", "0,0,500,0,0"}, "full");
    std::ofstream(Path("not-a-picture.png")) << "text";
    std::ofstream(Path("bad.xml")) << "<nothing";
    std::filesystem::create_directory(Path("empty"));
    const std::string frame = Path("frames/frame-0000.pgm");
    const std::string full = Path("full/frame-0000.pgm");
    const ErrorCase cases[] = {
        {"no input", {"--marker", "3:80"}},
        {"two inputs", {"--marker", "3:80", "--image", frame, "--images", Path("frames")}},
        {"no marker", {"--image", frame}},
        {"marker without size", {"--marker", "3", "--image", frame}},
        {"identifier out of range", {"--marker", "512:80", "--image", frame}},
        {"size not positive", {"--marker", "3:0", "--image", frame}},
        {"focal length without principal point", {"--focal", "800,800", "--marker", "3:80", "--image", full}},
        {"principal point without focal length", {"--principal", "320,240", "--marker", "3:80", "--image", full}},
        {"focal length not positive", {"--focal", "800,0", "--principal", "320,240", "--marker", "3:80", "--image", full}},
        {"one focal length", {"--focal", "800", "--principal", "320,240", "--marker", "3:80", "--image", full}},
        {"principal point not numbers", {"--focal", "800,800", "--principal", "x,240", "--marker", "3:80", "--image", full}},
        {"unknown option", {"--speed", "2", "--marker", "3:80", "--image", frame}},
        {"option without value", {"--marker", "3:80", "--image"}},
        {"missing picture", {"--marker", "3:80", "--image", Path("missing.png")}},
        {"not a picture", {"--marker", "3:80", "--image", Path("not-a-picture.png")}},
        {"folder without pictures", {"--marker", "3:80", "--images", Path("empty")}},
        {"pictures alone but no folder", {"--marker", "3:80", "--image", frame, "--alone"}},
        {"missing folder", {"--marker", "3:80", "--images", Path("missing")}},
        {"two data sets", {"--dataset", Path("a.xml"), "--dataset", Path("b.xml"), "--image", full}},
        {"unreadable configuration", {"--config", Path("bad.xml"), "--image", frame}},
        {"missing configuration", {"--config", Path("missing.xml"), "--image", frame}},
        {"no capture device", {"--marker", "3:80", "--device", "/dev/null"}},
        {"missing publisher key", {"--publisher-key", Path("missing.pem"), "--marker", "3:80", "--image", frame}},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> command = {ZEDI_TRACK_PATH};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        ExpectFailureExplained(command, "zedi-track: ");
    }
}

TEST_F(ZediTrackToolTest, FramesOfAnotherSizeStopTheRun)
{
    Render({"--marker", "frame:3:80", "--pose", "0,0,500,0,0"});
    Render({"--size", "320,240", "--marker", "frame:3:40", "--pose", "0,0,500,0,0"}, "small");
    std::filesystem::copy_file(Path("small/frame-0000.pgm"), Path("frames/frame-0001.pgm"));
    const ProcessResult all = Run({ZEDI_TRACK_PATH, "--marker", "3:80", "--images", Path("frames")});
    EXPECT_NE(all.exitStatus, 0);
    EXPECT_NE(all.FindPrefix("zedi-track: frame 1 is 320 x 240"), -1) << all.Text();
    EXPECT_NE(all.FindPrefix("0,marker,3,frame-3,"), -1) << "the frames before are printed: " << all.Text();
}

}  // namespace
