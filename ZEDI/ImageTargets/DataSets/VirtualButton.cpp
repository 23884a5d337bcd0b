#include "ZEDI/ImageTargets/DataSets/VirtualButton.h"

#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/ImageTargets/DataSets/ButtonDefinitionHandle.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/ImageTargets/DataSets/TrackerImageTarget.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

struct SensitivitySetting
{
    const char* text;
    float threshold;
    int32_t required;
    uint32_t historyLength;
};

constexpr SensitivitySetting kSensitivities[] = {
    {"high", 0.7f, 3, 5},
    {"medium", 0.8f, 4, 7},
    {"low", 0.8f, 6, 9},
};

// The cosine of 115 degrees: the target faces the camera within about 65 degrees.
constexpr float kFacingLimit = -0.422618f;
constexpr float kMinimumArea = 150.0f;

void GridFor(int32_t width, int32_t height, int32_t* columns, int32_t* rows)
{
    const float ratio = height > 0 ? float(width) / float(height) : 0.0f;
    if (height <= 0 || ratio > 2.8f) {
        *columns = 8, *rows = 2;
    } else if (ratio > 1.8f) {
        *columns = 6, *rows = 3;
    } else if (ratio < 0.4f) {
        *columns = 2, *rows = 8;
    } else if (ratio < 0.6f) {
        *columns = 3, *rows = 6;
    } else {
        *columns = 4, *rows = 4;
    }
}

void Transform(const KitPose34f& pose, const float p[3], float out[3])
{
    for (int row = 0; row < 3; ++row) {
        out[row] = pose.r[3 * row] * p[0] + pose.r[3 * row + 1] * p[1] + pose.r[3 * row + 2] * p[2] + pose.t[row];
    }
}

} // namespace

bool ParseSensitivity(const char* text, int32_t* value)
{
    for (int32_t i = 0; i < 3; ++i) {
        if (strcasecmp(text, kSensitivities[i].text) == 0) {
            *value = i;
            return true;
        }
    }
    return false;
}

VirtualButton::VirtualButton() : history(7, 0)
{
    SetSensitivity(kSensitivityLow);
}

VirtualButton::~VirtualButton() = default;

bool VirtualButton::SetImageTarget(TrackerImageTarget* target)
{
    if (target == nullptr || target->size[0] * target->size[1] == 0.0f) {
        return false;
    }
    imageTarget = target;
    return true;
}

bool VirtualButton::SetName(const KitString& buttonName)
{
    name = KitString::Copy(buttonName);
    return true;
}

bool VirtualButton::SetSensitivity(int32_t value)
{
    if (value < 0 || value > 2) {
        return true;
    }
    threshold = kSensitivities[value].threshold;
    required = kSensitivities[value].required;
    history.assign(kSensitivities[value].historyLength, 0);
    return true;
}

bool VirtualButton::SetArea(const float area[4])
{
    if (imageTarget == nullptr || imageTarget->pyramid.empty() || imageTarget->pyramid[0].data == nullptr ||
        imageTarget->size[0] * imageTarget->size[1] == 0.0f) {
        return false;
    }
    const float halfWidth = imageTarget->size[0] * 0.5f;
    const float halfHeight = imageTarget->size[1] * 0.5f;
    // Sample cells outside the texture would be read past its pixels.
    for (int i = 0; i < 4; ++i) {
        const float half = i % 2 == 0 ? halfWidth : halfHeight;
        if (!(area[i] >= -half && area[i] <= half)) {
            return false;
        }
    }
    std::copy(area, area + 4, rectangle);
    const float textureWidth = float(imageTarget->pyramid[0].width);
    const float textureHeight = float(imageTarget->pyramid[0].height);
    const float sx = textureWidth / imageTarget->size[0];
    const float sy = textureHeight / imageTarget->size[1];
    const int32_t cx = int32_t(textureWidth * 0.5f);
    const int32_t cy = int32_t(textureHeight * 0.5f);
    const int32_t left = int32_t(float(cx) + sx * area[0]);
    const int32_t top = int32_t(float(cy) - sy * area[1]);
    const int32_t right = int32_t(float(cx) + sx * area[2]);
    const int32_t bottom = int32_t(float(cy) - sy * area[3]);
    const int32_t width = right - left;
    const int32_t height = bottom - top;
    int32_t columns = 0;
    int32_t rows = 0;
    GridFor(width, height, &columns, &rows);
    std::vector<KeypointPosition> points;
    points.reserve(size_t(columns * rows));
    for (int32_t i = 0; i < rows; ++i) {
        for (int32_t j = 0; j < columns; ++j) {
            const float x = float(left) + float(width) / float(columns) / 2 + float(width * j) / float(columns) + 0.5f;
            const float y = float(top) + float(height) / float(rows) / 2 + float(height * i) / float(rows) + 0.5f;
            points.push_back({uint16_t(x), uint16_t(y)});
        }
    }
    const float picture[2] = {textureWidth, textureHeight};
    if (!MakeKeypointRecords(picture, points, imageTarget->size, &samples)) {
        return false;
    }
    references.resize(samples.size());
    const std::vector<KeypointPosition> cornerPoints = {{uint16_t(left), uint16_t(top)},
                                                        {uint16_t(right), uint16_t(top)},
                                                        {uint16_t(right), uint16_t(bottom)},
                                                        {uint16_t(left), uint16_t(bottom)}};
    return MakeKeypointRecords(picture, cornerPoints, imageTarget->size, &corners);
}

bool VirtualButton::AddFrameResult(uint8_t covered)
{
    if (history.empty()) {
        return pressed;
    }
    std::copy_backward(history.begin(), history.end() - 1, history.end());
    history[0] = covered;
    pressed = std::count(history.begin(), history.end(), uint8_t(1)) >= required;
    return pressed;
}

void VirtualButton::ResetVote()
{
    std::fill(history.begin(), history.end(), uint8_t(0));
    pressed = false;
}

bool VirtualButton::PrepareFrame(const KitCameraModel& camera, const float lower[2], const float upper[2])
{
    const float lastCentre[2] = {centre[0], centre[1]};
    float lastCorners[8];
    std::copy(projectedCorners, projectedCorners + 8, lastCorners);
    const float lastArea = area;
    area = 0.0f;
    centre[0] = centre[1] = -1.0f;
    evaluated = false;
    if (imageTarget == nullptr || samples.empty() || corners.size() != 4) {
        return false;
    }
    const KitPose34f& pose = *imageTarget->CurrentPose();
    bool outside = false;
    float sumX = 0.0f;
    float sumY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float p[3];
        Transform(pose, corners[size_t(i)].position, p);
        const float x = camera.cx + camera.fx * p[0] / p[2];
        const float y = camera.cy + camera.fy * p[1] / p[2];
        projectedCorners[2 * i] = x;
        projectedCorners[2 * i + 1] = y;
        sumX += x;
        sumY += y;
        outside = outside || x < lower[0] || x > upper[0] || y < lower[1] || y > upper[1];
    }
    if (outside) {
        ResetVote();
        return false;
    }
    centre[0] = sumX * 0.25f;
    centre[1] = sumY * 0.25f;
    if (lastCentre[0] < 0.0f || lastCentre[1] < 0.0f) {
        ResetVote();
        return false;
    }
    float motionX = 0.0f;
    float motionY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        motionX += std::fabs(projectedCorners[2 * i] - lastCorners[2 * i]);
        motionY += std::fabs(projectedCorners[2 * i + 1] - lastCorners[2 * i + 1]);
    }
    const float limit = float(int32_t(std::max(camera.imageWidth, camera.imageHeight)) / 80);
    if (motionX * 0.25f > limit || motionY * 0.25f > limit) {
        ResetVote();
        return false;
    }
    const float* c = projectedCorners;
    area = std::fabs(0.5f * (c[0] * c[3] + c[2] * c[5] + c[4] * c[7] + c[6] * c[1] - c[1] * c[2] - c[3] * c[4] -
                             c[5] * c[6] - c[7] * c[0]));
    const float ratio = lastArea > 0.0f ? area / lastArea : 1.0f;
    if (area < kMinimumArea || ratio < 0.93f || ratio > 1.07f) {
        ResetVote();
        return false;
    }
    const float normal[3] = {pose.r[2], pose.r[5], pose.r[8]};
    float v[3];
    Transform(pose, samples[0].position, v);
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if ((normal[0] * v[0] + normal[1] * v[1] + normal[2] * v[2]) / length <= kFacingLimit) {
        return true;
    }
    ResetVote();
    return false;
}
