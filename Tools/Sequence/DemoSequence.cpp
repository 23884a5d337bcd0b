#include "Tools/Sequence/DemoSequence.h"

#include "Tools/MarkerRender/Library/ClutterScene.h"
#include "ZEDI/Profiles/PlatformDeviceProfileSettings.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 480;
constexpr int32_t kTargetPictureSide = 512;
constexpr uint32_t kTargetPictureSeed = 2024;
constexpr float kTargetWidth = 150;
constexpr int32_t kMarkerID = 7;
constexpr float kMarkerSize = 60;

// Where a target is at a point of the sequence (0 at its start, 1 at its
// end): translation in the targets' unit, then tilt, roll and yaw in degrees
// as MarkerPose takes them.
struct Key {
    float at;
    float pose[6];
};

// The marker stays in the left half, the image target in the right one, so
// neither hides the other. Each leaves the picture once, at its own time. The
// image target starts above the picture and slides in, so that it is found
// after the marker and its scene is the current one at the first tap.
constexpr Key kMarkerPath[] = {
    {0.00f, {-120, 0, 500, 0, 0, 0}},      {0.15f, {-140, -50, 420, 30, 15, 0}},
    {0.30f, {-150, 40, 540, -25, -20, 20}}, {0.40f, {-440, 40, 560, 0, 0, 0}},
    {0.55f, {-440, 0, 500, 0, 0, 0}},      {0.65f, {-120, 0, 480, 10, 30, 0}},
    {0.82f, {-100, 40, 400, 35, -10, -20}}, {1.00f, {-130, 0, 520, 0, 45, 0}},
};
constexpr Key kImageTargetPath[] = {
    {0.00f, {140, -600, 620, 0, 0, 0}},    {0.04f, {140, 0, 620, 0, 0, 0}},
    {0.12f, {130, -30, 560, 25, 10, 0}},
    {0.25f, {150, 30, 640, -20, -15, 15}}, {0.35f, {140, 40, 600, 0, 5, 0}},
    {0.45f, {150, -600, 640, 0, 0, 0}},    {0.60f, {150, -600, 640, 0, 0, 0}},
    {0.72f, {130, 0, 580, 15, -10, -10}},  {0.88f, {150, 30, 520, -30, 20, 0}},
    {1.00f, {140, 0, 600, 0, -30, 0}},
};

// Eased between keys, so that the targets start and stop as a hand moves them.
template <size_t N>
ZEDI::Kit::Matrix34F PoseOnPath(const Key (&path)[N], float at)
{
    const Key* next = std::find_if(std::begin(path), std::end(path), [at](const Key& key) { return key.at >= at; });
    if (next == std::begin(path)) {
        next = std::begin(path) + 1;
    }
    if (next == std::end(path)) {
        next = std::end(path) - 1;
    }
    const Key& before = *(next - 1);
    const float linear = std::clamp((at - before.at) / (next->at - before.at), 0.0f, 1.0f);
    const float eased = linear * linear * (3 - 2 * linear);
    float v[6];
    for (int32_t i = 0; i < 6; ++i) {
        v[i] = before.pose[i] + eased * (next->pose[i] - before.pose[i]);
    }
    return MarkerPose(v[0], v[1], v[2], v[3], v[4], v[5]);
}

}  // namespace

PinholeCamera SequenceCamera()
{
    ZEDI::Kit::PlatformDeviceProfileSettings settings;
    settings.setFocalLengthFactor(ZEDI::Kit::kPlatformFocalLengthFactor);
    const ZEDI::Kit::CalibrationEntry calibration = settings.ComputeDefaultCalibration(kWidth, kHeight);
    PinholeCamera camera;
    camera.width = kWidth;
    camera.height = kHeight;
    camera.fx = calibration.focalLength[0];
    camera.fy = calibration.focalLength[1];
    camera.cx = calibration.principalPoint[0];
    camera.cy = calibration.principalPoint[1];
    return camera;
}

DemoSequence::DemoSequence(int32_t frameCount)
    : frameCount_(frameCount), picture_(RenderClutterScene(kTargetPictureSide, kTargetPictureSide, kTargetPictureSeed))
{
}

int32_t DemoSequence::TargetPictureSide() const
{
    return kTargetPictureSide;
}

std::vector<SequenceTarget> DemoSequence::TargetsAt(int32_t frame) const
{
    const float at = frameCount_ > 1 ? float(frame) / float(frameCount_ - 1) : 0.0f;
    SequenceTarget stones;
    stones.name = "stones";
    stones.rendered.kind = RenderedKind::Picture;
    stones.rendered.size = kTargetWidth;
    stones.rendered.pictureSide = kTargetPictureSide;
    stones.rendered.picture = picture_;
    stones.rendered.pose = PoseOnPath(kImageTargetPath, at);
    SequenceTarget seven;
    seven.name = "seven";
    seven.rendered.kind = RenderedKind::FrameId;
    seven.rendered.id = kMarkerID;
    seven.rendered.size = kMarkerSize;
    seven.rendered.pose = PoseOnPath(kMarkerPath, at);
    return {std::move(stones), std::move(seven)};
}

int32_t CornersInside(const PinholeCamera& camera, const RenderedMarker& target)
{
    float corners[4][2];
    ProjectMarkerCorners(camera, target, corners);
    int32_t inside = 0;
    for (const auto& corner : corners) {
        if (corner[0] >= 0 && corner[1] >= 0 && corner[0] < float(camera.width) && corner[1] < float(camera.height)) {
            ++inside;
        }
    }
    return inside;
}

void DrawFrameCode(std::vector<uint8_t>& grey, int32_t width, int32_t frame)
{
    for (int32_t bit = 0; bit < kFrameCodeBits; ++bit) {
        const bool set = ((frame >> (kFrameCodeBits - 1 - bit)) & 1) != 0;
        for (int32_t row = 0; row < 2; ++row) {
            const uint8_t value = set != (row == 1) ? 255 : 0;
            for (int32_t y = 0; y < kFrameCodeCell; ++y) {
                for (int32_t x = 0; x < kFrameCodeCell; ++x) {
                    const int32_t px = kFrameCodeCell * (bit + 1) + x;
                    const int32_t py = kFrameCodeCell * (row + 1) + y;
                    grey[size_t(py) * size_t(width) + size_t(px)] = value;
                }
            }
        }
    }
}

std::string TruthLine(int32_t frame, const SequenceTarget& target, int32_t cornersInside)
{
    const ZEDI::Kit::Matrix34F& p = target.rendered.pose;
    std::string line = std::to_string(frame) + "," + target.name + "," + (cornersInside == 4 ? "1" : "0") + "," +
                       std::to_string(cornersInside);
    for (const auto& row : p.m) {
        for (const float value : row) {
            char number[32];
            std::snprintf(number, sizeof(number), ",%.6g", value);
            line += number;
        }
    }
    return line;
}
