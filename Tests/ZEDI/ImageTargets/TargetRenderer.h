#pragma once
// Camera frames of a flat textured target at known poses: the target's
// picture warped by the homography of the pose, sampled bilinearly over a
// textured background, for a pinhole camera without distortion.

#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/Features/KitRotation.h"

#include <cmath>
#include <cstdint>
#include <vector>

struct RenderedTarget
{
    const std::vector<uint8_t>* picture;
    int width;
    int height;
    // Target units; origin at the picture's centre, x right, y up.
    float size[2];
};

inline float BilinearSample(const std::vector<uint8_t>& pixels, int width, int height, float x, float y)
{
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const float ax = x - float(x0);
    const float ay = y - float(y0);
    const auto at = [&](int px, int py) {
        px = px < 0 ? 0 : (px >= width ? width - 1 : px);
        py = py < 0 ? 0 : (py >= height ? height - 1 : py);
        return float(pixels[size_t(py) * size_t(width) + size_t(px)]);
    };
    return (1.0f - ay) * ((1.0f - ax) * at(x0, y0) + ax * at(x0 + 1, y0)) +
           ay * ((1.0f - ax) * at(x0, y0 + 1) + ax * at(x0 + 1, y0 + 1));
}

// Each camera pixel is traced back to the target plane through the inverse
// homography; pixels off the picture show the background.
inline std::vector<uint8_t> RenderTargetFrame(const RenderedTarget& target, const KitPose34f& pose,
                                              const KitCameraModel& camera, const std::vector<uint8_t>& background)
{
    const int width = int(camera.imageWidth);
    const int height = int(camera.imageHeight);
    // H maps (X, Y, 1) on the plane to homogeneous normalised image points.
    const double h[9] = {pose.r[0], pose.r[1], pose.t[0], pose.r[3], pose.r[4],
                         pose.t[1], pose.r[6], pose.r[7], pose.t[2]};
    const double det = h[0] * (h[4] * h[8] - h[5] * h[7]) - h[1] * (h[3] * h[8] - h[5] * h[6]) +
                       h[2] * (h[3] * h[7] - h[4] * h[6]);
    const double inv[9] = {(h[4] * h[8] - h[5] * h[7]) / det, (h[2] * h[7] - h[1] * h[8]) / det,
                           (h[1] * h[5] - h[2] * h[4]) / det, (h[5] * h[6] - h[3] * h[8]) / det,
                           (h[0] * h[8] - h[2] * h[6]) / det, (h[2] * h[3] - h[0] * h[5]) / det,
                           (h[3] * h[7] - h[4] * h[6]) / det, (h[1] * h[6] - h[0] * h[7]) / det,
                           (h[0] * h[4] - h[1] * h[3]) / det};
    const float pixelsPerUnitX = float(target.width) / target.size[0];
    const float pixelsPerUnitY = float(target.height) / target.size[1];
    std::vector<uint8_t> frame(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double xn = (x - camera.cx) / camera.fx;
            const double yn = (y - camera.cy) / camera.fy;
            const double w = inv[6] * xn + inv[7] * yn + inv[8];
            const double X = (inv[0] * xn + inv[1] * yn + inv[2]) / w;
            const double Y = (inv[3] * xn + inv[4] * yn + inv[5]) / w;
            const float tx = float(X) * pixelsPerUnitX + (float(target.width) - 1.0f) * 0.5f;
            const float ty = (float(target.height) - 1.0f) * 0.5f - float(Y) * pixelsPerUnitY;
            float value = float(background[size_t(y) * size_t(width) + size_t(x)]);
            if (w > 0.0 && tx >= 0.0f && ty >= 0.0f && tx <= float(target.width - 1) &&
                ty <= float(target.height - 1)) {
                value = BilinearSample(*target.picture, target.width, target.height, tx, ty);
            }
            frame[size_t(y) * size_t(width) + size_t(x)] = uint8_t(value + 0.5f);
        }
    }
    return frame;
}

// Frontal and upright at distance z, then turned by the angles (radians)
// about the camera's y and x axes, shifted by (x, y).
inline KitPose34f ViewPose(float yaw, float pitch, float x, float y, float z)
{
    const float cy = std::cos(yaw), sy = std::sin(yaw), cp = std::cos(pitch), sp = std::sin(pitch);
    // Rx(pitch) * Ry(yaw) * diag(1, -1, -1).
    const float ry[9] = {cy, 0, sy, 0, 1, 0, -sy, 0, cy};
    const float rx[9] = {1, 0, 0, 0, cp, -sp, 0, sp, cp};
    float turned[9];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            turned[3 * i + j] = rx[3 * i] * ry[j] + rx[3 * i + 1] * ry[3 + j] + rx[3 * i + 2] * ry[6 + j];
        }
    }
    KitPose34f pose;
    for (int i = 0; i < 3; ++i) {
        pose.r[3 * i] = turned[3 * i];
        pose.r[3 * i + 1] = -turned[3 * i + 1];
        pose.r[3 * i + 2] = -turned[3 * i + 2];
    }
    pose.t[0] = x;
    pose.t[1] = y;
    pose.t[2] = z;
    return pose;
}
