#pragma once
// The tracker tests' views of a target: poses in the tracker's own record,
// handed to the shared frame renderer, and a background of pixel noise.

#include "CameraFrameRenderer.h"

#include "ZEDI/Features/KitRotation.h"

#include <cmath>
#include <cstring>
#include <random>

inline TargetPose AsTargetPose(const KitPose34f& pose)
{
    TargetPose converted;
    std::memcpy(converted.rotation.data(), pose.r, sizeof(pose.r));
    std::memcpy(converted.translation.data(), pose.t, sizeof(pose.t));
    return converted;
}

// Pixel noise: nothing in it looks like the smooth texture of a target.
inline std::vector<uint8_t> PixelNoise(int width, int height, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    for (uint8_t& pixel : pixels) {
        pixel = uint8_t(random() & 0xFF);
    }
    return pixels;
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
