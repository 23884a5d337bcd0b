// Prints the detection rate and the pose error of frame markers against
// ArUco markers (4 x 4 bits) at the same poses on rendered frames, by marker
// side in pixels, tilt, blur and noise. Each row is eight frames of one fully
// visible marker at varied roll and position; errors are mean translation
// errors in percent of the distance over the frames where the marker was
// found; "false" counts reports of a marker that is not in the picture.

#include "Tests/ZEDI/Markers/TestPipeline.h"
#include "Tools/MarkerRender/Library/ArucoMarker.h"

#include <opencv2/aruco.hpp>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace ZEDI;

constexpr float kMarkerSize = 80;
constexpr int32_t kFramesPerRow = 8;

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

void Evaluate(const Condition& condition, Outcome& ours, Outcome& aruco)
{
    const PinholeCamera camera;
    const float z = camera.fx * kMarkerSize / condition.sidePixels;
    const cv::Ptr<cv::aruco::Dictionary>& dictionary = ArucoDictionary();
    const cv::Ptr<cv::aruco::DetectorParameters> parameters = cv::aruco::DetectorParameters::create();
    const cv::Mat k = (cv::Mat_<double>(3, 3) << 800, 0, 320, 0, 800, 240, 0, 0, 1);
    const cv::Mat distortion = cv::Mat::zeros(1, 5, CV_64F);
    for (int32_t frame = 0; frame < kFramesPerRow; ++frame) {
        const float roll = 45.0f * float(frame);
        // Moved about the centre as far as keeps the turned marker in the picture.
        const float roomPixels = std::max(0.0f, 220 - 0.75f * condition.sidePixels);
        const float offset = roomPixels * z / camera.fx * std::sin(float(frame));
        RenderedMarker marker;
        marker.id = 123;
        marker.size = kMarkerSize;
        marker.pose = MarkerPose(offset, -0.5f * offset, z, condition.tilt, roll);
        TestPipeline pipeline;
        const float size[2] = {kMarkerSize, kMarkerSize};
        Marker* configured = pipeline.directory.Add(MarkerFrameSimpleId::Create(123, size));
        Marker* absent = pipeline.directory.Add(MarkerFrameSimpleId::Create(124, size));
        pipeline.Track(RenderMarkers(camera, {marker}, condition.noise, condition.blur), 0);
        if (pipeline.directory.TargetFound(configured)) {
            const Matrix34F& pose = static_cast<TestTarget*>(configured->target)->pose;
            ++ours.found;
            ours.errorPercent += ErrorPercent(marker.pose, pose.m[0][3], pose.m[1][3], pose.m[2][3]);
        }
        ours.falseReports += pipeline.directory.TargetFound(absent) ? 1 : 0;

        std::vector<uint8_t> pixels =
            RenderMarkers(camera, {ArucoInPlaceOf(marker, 7)}, condition.noise, condition.blur);
        const cv::Mat image(480, 640, CV_8UC1, pixels.data());
        std::vector<int> ids;
        std::vector<std::vector<cv::Point2f>> corners;
        cv::aruco::detectMarkers(image, dictionary, corners, ids, parameters);
        std::vector<cv::Vec3d> rvecs;
        std::vector<cv::Vec3d> tvecs;
        if (!corners.empty()) {
            cv::aruco::estimatePoseSingleMarkers(corners, kMarkerSize, k, distortion, rvecs, tvecs);
        }
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == 7) {
                ++aruco.found;
                aruco.errorPercent += ErrorPercent(marker.pose, tvecs[i][0], tvecs[i][1], tvecs[i][2]);
            } else {
                ++aruco.falseReports;
            }
        }
    }
}

void PrintRow(const Condition& c)
{
    Outcome ours;
    Outcome aruco;
    Evaluate(c, ours, aruco);
    const auto rate = [](const Outcome& o) { return 100.0 * o.found / kFramesPerRow; };
    const auto error = [](const Outcome& o) { return o.found > 0 ? o.errorPercent / o.found : 0.0; };
    std::printf("| %5.0f | %4.0f | %4.1f | %5.1f | %5.0f%% | %6.3f%% | %d | %5.0f%% | %6.3f%% | %d |\n", c.sidePixels,
                c.tilt, c.blur, c.noise, rate(ours), error(ours), ours.falseReports, rate(aruco), error(aruco),
                aruco.falseReports);
}

}  // namespace

int main()
{
    cv::setNumThreads(1);
    std::printf("| side px | tilt | blur | noise | ours found | ours error | ours false | ArUco found | ArUco error | "
                "ArUco false |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (float side : {20.0f, 40.0f, 60.0f, 80.0f, 100.0f, 140.0f, 200.0f, 300.0f}) {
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
    PrintRow(Condition{100, 45, 1.0f, 3.0f});
    return 0;
}
