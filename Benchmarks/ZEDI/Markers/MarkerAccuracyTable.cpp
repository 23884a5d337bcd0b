// Prints the detection rate and the pose error of our frame and simple-ID
// markers beside ArUco markers (4 x 4 bits) at the same poses on rendered
// frames, by marker side in pixels, tilt, blur and noise. Each row is eight
// frames of one fully visible marker at varied roll and position; errors are
// mean translation errors in percent of the distance over the frames where
// the marker was found. "false" counts reports of a marker that is not in
// the picture: for us a configured identifier not shown, for ArUco any other
// identifier. The last rows show pictures without any marker (plain noisy
// frames and natural-scene clutter) with every identifier configured.

#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/Common/ToolUsage.h"
#include "Tools/MarkerRender/Library/ArucoMarker.h"
#include "Tools/MarkerRender/Library/ClutterScene.h"

#include <opencv2/aruco.hpp>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace ZEDI;

using namespace ZEDI::Kit;

constexpr float kMarkerSize = 80;
constexpr int32_t kFramesPerRow = 8;
constexpr int32_t kShownId = 123;
constexpr int32_t kShownArucoId = 7;

struct Condition {
    float sidePixels;
    float tilt;
    float blur;
    float noise;
};

struct Outcome {
    int32_t found = 0;
    double errorPercent = 0;
    int32_t falseReports = 0;
};

float ErrorPercent(const Matrix34F& truth, double x, double y, double z)
{
    const double dx = x - truth.m[0][3], dy = y - truth.m[1][3], dz = z - truth.m[2][3];
    return float(100 * std::sqrt(dx * dx + dy * dy + dz * dz) / truth.m[2][3]);
}

Marker* CreateMarker(RenderedKind kind, int32_t id)
{
    const float size[2] = {kMarkerSize, kMarkerSize};
    return kind == RenderedKind::FrameId ? static_cast<Marker*>(MarkerFrameSimpleId::Create(id, size))
                                         : static_cast<Marker*>(MarkerSimpleId::Create(id, size));
}

// Our pipeline on one frame with every identifier of the kind configured;
// the marker shown (when given) counts as found, any other as false.
void TrackOurs(RenderedKind kind, const std::vector<uint8_t>& pixels, const RenderedMarker* shown, Outcome& outcome)
{
    TestPipeline pipeline;
    std::vector<Marker*> markers;
    for (int32_t id = 0; id < 512; ++id) {
        markers.push_back(pipeline.directory.Add(CreateMarker(kind, id)));
    }
    pipeline.Track(pixels, 0);
    for (int32_t id = 0; id < 512; ++id) {
        if (!pipeline.directory.TargetFound(markers[size_t(id)])) {
            continue;
        }
        if (shown != nullptr && id == shown->id) {
            const Matrix34F& pose = static_cast<TestTarget*>(markers[size_t(id)]->target)->pose;
            ++outcome.found;
            outcome.errorPercent += ErrorPercent(shown->pose, pose.m[0][3], pose.m[1][3], pose.m[2][3]);
        } else {
            ++outcome.falseReports;
        }
    }
}

void TrackAruco(std::vector<uint8_t>& pixels, const RenderedMarker* shown, Outcome& outcome)
{
    static const cv::Ptr<cv::aruco::DetectorParameters> parameters = cv::aruco::DetectorParameters::create();
    const cv::Mat k = (cv::Mat_<double>(3, 3) << 800, 0, 320, 0, 800, 240, 0, 0, 1);
    const cv::Mat distortion = cv::Mat::zeros(1, 5, CV_64F);
    const cv::Mat image(480, 640, CV_8UC1, pixels.data());
    std::vector<int> ids;
    std::vector<std::vector<cv::Point2f>> corners;
    cv::aruco::detectMarkers(image, ArucoDictionary(), corners, ids, parameters);
    std::vector<cv::Vec3d> rvecs;
    std::vector<cv::Vec3d> tvecs;
    if (!corners.empty()) {
        cv::aruco::estimatePoseSingleMarkers(corners, kMarkerSize, k, distortion, rvecs, tvecs);
    }
    for (size_t i = 0; i < ids.size(); ++i) {
        if (shown != nullptr && ids[i] == kShownArucoId) {
            ++outcome.found;
            outcome.errorPercent += ErrorPercent(shown->pose, tvecs[i][0], tvecs[i][1], tvecs[i][2]);
        } else {
            ++outcome.falseReports;
        }
    }
}

std::vector<Outcome> Evaluate(const Condition& condition)
{
    std::vector<Outcome> outcomes(3);
    const PinholeCamera camera;
    const float z = camera.fx * kMarkerSize / condition.sidePixels;
    for (int32_t frame = 0; frame < kFramesPerRow; ++frame) {
        const float roll = 45.0f * float(frame);
        // Moved about the centre as far as keeps the turned marker in the picture.
        const float roomPixels = std::max(0.0f, 220 - 0.75f * condition.sidePixels);
        const float offset = roomPixels * z / camera.fx * std::sin(float(frame));
        RenderedMarker marker;
        marker.id = kShownId;
        marker.size = kMarkerSize;
        marker.pose = MarkerPose(offset, -0.5f * offset, z, condition.tilt, roll);
        const uint32_t seed = 100 + uint32_t(frame);
        for (RenderedKind kind : {RenderedKind::FrameId, RenderedKind::SimpleId}) {
            marker.kind = kind;
            const std::vector<uint8_t> pixels = RenderMarkers(camera, {marker}, condition.noise, condition.blur, 0, seed);
            TrackOurs(kind, pixels, &marker, outcomes[kind == RenderedKind::FrameId ? 0 : 1]);
        }
        std::vector<uint8_t> pixels =
            RenderMarkers(camera, {ArucoInPlaceOf(marker, kShownArucoId)}, condition.noise, condition.blur, 0, seed);
        TrackAruco(pixels, &marker, outcomes[2]);
    }
    return outcomes;
}

// Our two kinds and ArUco over pictures without a marker.
std::vector<Outcome> EvaluateWithoutMarkers(const std::function<std::vector<uint8_t>(uint32_t)>& picture)
{
    std::vector<Outcome> outcomes(3);
    for (uint32_t frame = 0; frame < kFramesPerRow; ++frame) {
        std::vector<uint8_t> pixels = picture(frame);
        TrackOurs(RenderedKind::FrameId, pixels, nullptr, outcomes[0]);
        TrackOurs(RenderedKind::SimpleId, pixels, nullptr, outcomes[1]);
        TrackAruco(pixels, nullptr, outcomes[2]);
    }
    return outcomes;
}

void PrintOutcomes(const std::vector<Outcome>& outcomes)
{
    for (const Outcome& o : outcomes) {
        const double rate = 100.0 * o.found / kFramesPerRow;
        const double error = o.found > 0 ? o.errorPercent / o.found : 0.0;
        std::printf(" %3.0f%% | %6.3f%% | %d |", rate, error, o.falseReports);
    }
    std::printf("\n");
}

void PrintRow(const Condition& c)
{
    std::printf("| %5.0f | %4.0f | %4.1f | %5.1f |", c.sidePixels, c.tilt, c.blur, c.noise);
    PrintOutcomes(Evaluate(c));
}

}  // namespace

const ToolUsage kUsage = {
    "zedi-marker-accuracy",
    "[-h | --help]",
    "The detection rate and pose error of our frame and simple-ID markers beside\n"
    "ArUco markers at the same poses on rendered frames, by marker side, tilt,\n"
    "blur and noise, and the false reports in pictures without a marker, as a\n"
    "table.",
    nullptr,
    "zedi-marker-accuracy > accuracy.md",
};

int main(int argc, char** argv)
{
    TakeOperands(kUsage, argc, argv, 0, 0);
    cv::setNumThreads(1);
    std::printf("| side px | tilt | blur | noise | frame found | frame error | frame false | simple found | "
                "simple error | simple false | ArUco found | ArUco error | ArUco false |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (float side : {20.0f, 30.0f, 40.0f, 60.0f, 80.0f, 100.0f, 140.0f, 200.0f, 300.0f}) {
        PrintRow(Condition{side, 0, 0, 0});
    }
    for (float tilt : {15.0f, 30.0f, 45.0f, 60.0f, 70.0f}) {
        PrintRow(Condition{140, tilt, 0, 0});
    }
    for (float blur : {0.5f, 1.0f, 1.5f}) {
        PrintRow(Condition{140, 20, blur, 0});
    }
    for (float noise : {1.0f, 3.0f, 6.0f}) {
        PrintRow(Condition{140, 20, 0, noise});
    }
    // The edge of what users expect: 60 degrees of tilt, blur 1 px and noise 3 at once.
    for (float side : {20.0f, 30.0f, 40.0f, 60.0f, 80.0f, 100.0f, 140.0f}) {
        PrintRow(Condition{side, 60, 1.0f, 3.0f});
    }
    const PinholeCamera camera;
    std::printf("| no marker, plain | | | 3.0 |");
    PrintOutcomes(EvaluateWithoutMarkers([&](uint32_t frame) { return RenderMarkers(camera, {}, 3.0f, 0, 0, frame); }));
    std::printf("| no marker, clutter | | 0.7 | 2.0 |");
    PrintOutcomes(EvaluateWithoutMarkers(
        [&](uint32_t frame) { return RenderClutterScene(camera.width, camera.height, 2000 + frame); }));
    return 0;
}
