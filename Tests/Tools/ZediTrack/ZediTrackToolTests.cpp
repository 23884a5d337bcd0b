// zedi-track over sequences that zedi-marker-render draws: what it prints
// against the ground truth beside the pictures, and how it fails.

#include "Tests/Tools/MarkerToolRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kHeader = "frame,kind,id,name,tx,ty,tz,qx,qy,qz,qw,c0x,c0y,c1x,c1y,c2x,c2y,c3x,c3y,ms";

class ZediTrackToolTest : public MarkerToolTest {
protected:
    void Render(const std::vector<std::string>& options)
    {
        std::vector<std::string> command = {ZEDI_MARKER_RENDER_PATH, "--out", Path("frames")};
        command.insert(command.end(), options.begin(), options.end());
        const ProcessResult rendered = Run(command);
        ASSERT_EQ(rendered.exitStatus, 0) << rendered.Text();
    }

    ProcessResult Track(const std::vector<std::string>& options) const
    {
        std::vector<std::string> command = {ZEDI_TRACK_PATH, "--focal", "800,800", "--principal", "320,240"};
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
};

TEST_F(ZediTrackToolTest, RenderedSequenceIsPrintedAtItsGroundTruth)
{
    // Sides of about 140 to 190 pixels, then of about 80 pixels, where a
    // followed corner a pixel off already costs 2% of the distance.
    const std::vector<std::string> near = {"--marker", "frame:5:80",   "--pose", "-30,15,450,10,0",   "--to",
                                           "10,-5,470,30,30", "--marker", "frame:301:80", "--pose",
                                           "100,55,430,25,-30", "--to", "90,45,420,15,-20"};
    const std::vector<std::string> far = {"--marker", "frame:5:60",   "--pose", "-40,0,600,10,0",  "--to",
                                          "-20,5,610,25,10", "--marker", "frame:301:60", "--pose",
                                          "80,40,600,15,0",  "--to",     "70,35,590,10,10"};
    const std::vector<std::string> effects = {"--format", "png", "--blur", "0.8", "--noise", "3", "--gradient", "40"};
    const SequenceCase cases[] = {
        {"grey PGM, clean", near, {"5:80", "301:80"}, {"--format", "pgm"}},
        {"PNG, blur, noise and gradient", near, {"5:80", "301:80"}, effects},
        {"smaller markers, grey PGM, clean", far, {"5:60", "301:60"}, {"--format", "pgm"}},
        {"smaller markers, PNG, blur, noise and gradient", far, {"5:60", "301:60"}, effects},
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
            EXPECT_LT(std::sqrt(offset), 0.01 * std::sqrt(distance)) << "translation";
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

TEST_F(ZediTrackToolTest, ConfigurationFileMarkersArePrintedWithTheirNames)
{
    Render({"--marker", "frame:21:80", "--pose", "-90,0,500,10,0", "--marker", "simple:37:60", "--pose",
            "100,20,500,0,20"});
    std::ofstream(Path("markers.xml")) << "<ZEDIConfig><Tracking>"
                                          "<Marker name='door' type='id-frame' id='21' size='80 80'/>"
                                          "<Marker name='shelf' type='id-simple' id='37' size='60 60'/>"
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

TEST_F(ZediTrackToolTest, DefaultCalibrationComesFromTheDeviceProfile)
{
    // Drawn through the built-in profile's 640 x 480 calibration, so that only
    // that calibration gives the drawn distance back.
    Render({"--focal", "540,540", "--principal", "319.5,239.5", "--marker", "frame:3:80", "--pose", "30,-20,500,0,0"});
    const ProcessResult tracked =
        RunQuietly({ZEDI_TRACK_PATH, "--marker", "3:80", "--image", Path("frames/frame-0000.pgm")});
    ASSERT_EQ(tracked.exitStatus, 0) << tracked.Text();
    ASSERT_EQ(tracked.lines.size(), 2u) << tracked.Text();
    const std::vector<std::string> row = Fields(tracked.lines[1]);
    ASSERT_EQ(row.size(), 20u);
    EXPECT_EQ(row[2], "3");
    EXPECT_NEAR(Number(row, 4), 30, 5);
    EXPECT_NEAR(Number(row, 6), 500, 5);
}

struct ErrorCase {
    const char* label;
    std::vector<std::string> arguments;
};

TEST_F(ZediTrackToolTest, ErrorsGoToStandardErrorWithAFailingExit)
{
    Render({"--marker", "frame:3:80", "--pose", "0,0,500,0,0", "--size", "320,240"});
    std::ofstream(Path("not-a-picture.png")) << "text";
    std::ofstream(Path("bad.xml")) << "<nothing";
    std::filesystem::create_directory(Path("empty"));
    const std::string frame = Path("frames/frame-0000.pgm");
    const ErrorCase cases[] = {
        {"no input", {"--marker", "3:80"}},
        {"two inputs", {"--marker", "3:80", "--image", frame, "--images", Path("frames")}},
        {"no marker", {"--image", frame}},
        {"marker without size", {"--marker", "3", "--image", frame}},
        {"identifier out of range", {"--marker", "512:80", "--image", frame}},
        {"size not positive", {"--marker", "3:0", "--image", frame}},
        {"focal without principal point", {"--focal", "800,800", "--marker", "3:80", "--image", frame}},
        {"focal not a pair", {"--focal", "800", "--principal", "1,1", "--marker", "3:80", "--image", frame}},
        {"unknown option", {"--speed", "2", "--marker", "3:80", "--image", frame}},
        {"option without value", {"--marker", "3:80", "--image"}},
        {"missing picture", {"--marker", "3:80", "--image", Path("missing.png")}},
        {"not a picture", {"--marker", "3:80", "--image", Path("not-a-picture.png")}},
        {"folder without pictures", {"--marker", "3:80", "--images", Path("empty")}},
        {"missing folder", {"--marker", "3:80", "--images", Path("missing")}},
        {"no calibration for the size", {"--marker", "3:80", "--image", frame}},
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
    ASSERT_EQ(Run({ZEDI_MARKER_RENDER_PATH, "--out", Path("small"), "--size", "320,240", "--marker", "frame:3:40",
                   "--pose", "0,0,500,0,0"})
                  .exitStatus,
              0);
    std::filesystem::copy_file(Path("small/frame-0000.pgm"), Path("frames/frame-0001.pgm"));
    const ProcessResult all = Run({ZEDI_TRACK_PATH, "--focal", "800,800", "--principal", "320,240", "--marker", "3:80",
                                   "--images", Path("frames")});
    EXPECT_NE(all.exitStatus, 0);
    EXPECT_NE(all.FindPrefix("zedi-track: frame 1 is 320 x 240"), -1) << all.Text();
    EXPECT_NE(all.FindPrefix("0,marker,3,frame-3,"), -1) << "the frames before are printed: " << all.Text();
}

}  // namespace
