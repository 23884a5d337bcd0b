#pragma once
// Synthetic camera frames for the detector tests: a picture on a planar
// target seen by a pinhole camera at a known pose, over a textured
// background, sampled bilinearly. The camera is the marker renderer's,
// without its distortion.

#include "Tools/MarkerRender/Library/MarkerRenderer.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Graph/GreyHalving.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>


// Target to camera: camera point = rotation (by rows) x target point +
// translation. The target's x runs right and its y up, from its centre.
struct TargetPose {
    std::array<float, 9> rotation;
    std::array<float, 3> translation;
};

inline std::array<float, 9> MultiplyRotations(const std::array<float, 9>& a, const std::array<float, 9>& b)
{
    std::array<float, 9> product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            for (int k = 0; k < 3; ++k) {
                product[size_t(row * 3 + column)] += a[size_t(row * 3 + k)] * b[size_t(k * 3 + column)];
            }
        }
    }
    return product;
}

// The target facing the camera (its y up is the image's up), turned by roll
// about the viewing axis and then tilted by tilt about the camera's x axis,
// both in degrees, at the given translation.
inline TargetPose FacingPose(float tiltDegrees, float rollDegrees, std::array<float, 3> translation)
{
    const float tilt = tiltDegrees * float(M_PI) / 180.0f;
    const float roll = rollDegrees * float(M_PI) / 180.0f;
    const std::array<float, 9> facing = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    const std::array<float, 9> rollZ = {std::cos(roll), -std::sin(roll), 0, std::sin(roll), std::cos(roll), 0, 0, 0, 1};
    const std::array<float, 9> tiltX = {1, 0, 0, 0, std::cos(tilt), -std::sin(tilt), 0, std::sin(tilt), std::cos(tilt)};
    return {MultiplyRotations(tiltX, MultiplyRotations(rollZ, facing)), translation};
}

// The angle in degrees of the rotation from one pose's rotation to the other's.
inline float RotationDifferenceDegrees(const float* a, const float* b)
{
    float trace = 0.0f;
    for (int i = 0; i < 9; ++i) {
        trace += a[i] * b[i];
    }
    return std::acos(std::clamp((trace - 1.0f) * 0.5f, -1.0f, 1.0f)) * 180.0f / float(M_PI);
}

template <typename Pixel>
float Sample(const std::vector<Pixel>& pixels, int width, float x, float y)
{
    const int x0 = int(x);
    const int y0 = int(y);
    const float fx = x - float(x0);
    const float fy = y - float(y0);
    const auto at = [&](int px, int py) { return float(pixels[size_t(py) * size_t(width) + size_t(px)]); };
    const float top = at(x0, y0) * (1.0f - fx) + at(x0 + 1, y0) * fx;
    const float bottom = at(x0, y0 + 1) * (1.0f - fx) + at(x0 + 1, y0 + 1) * fx;
    return top * (1.0f - fy) + bottom * fy;
}

// Smooth random texture of several octaves: features everywhere, each
// neighbourhood unlike the others.
inline std::vector<uint8_t> NoisePicture(int width, int height, uint32_t seed)
{
    std::vector<float> sum(size_t(width) * size_t(height), 0.0f);
    uint32_t state = seed * 2654435761u + 1u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    };
    for (int cell = 32, weight = 8; cell >= 2; cell /= 2, weight = std::max(weight / 2, 1)) {
        const int gridWidth = width / cell + 2;
        const int gridHeight = height / cell + 2;
        std::vector<float> grid(size_t(gridWidth) * size_t(gridHeight));
        for (float& value : grid) {
            value = next() - 0.5f;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const float gx = float(x) / float(cell);
                const float gy = float(y) / float(cell);
                sum[size_t(y) * size_t(width) + size_t(x)] += float(weight) * Sample(grid, gridWidth, gx, gy);
            }
        }
    }
    std::vector<uint8_t> pixels(sum.size());
    for (size_t i = 0; i < sum.size(); ++i) {
        pixels[i] = uint8_t(std::clamp(128.0f + 30.0f * sum[i], 0.0f, 255.0f));
    }
    return pixels;
}

// The frame: where a pixel's ray meets the target inside its size, the
// picture (spread over the whole size); elsewhere the background, a grey
// image of the camera's size.
inline std::vector<uint8_t> RenderTargetFrame(const PinholeCamera& camera, const std::vector<uint8_t>& background,
                                              const std::vector<uint8_t>& picture, int pictureWidth,
                                              int pictureHeight, const float targetSize[2], const TargetPose& pose)
{
    // Plane point (X, Y, 1) to camera ray: the columns r1, r2 and t.
    const std::array<float, 9>& r = pose.rotation;
    const std::array<float, 3>& t = pose.translation;
    const double m[9] = {r[0], r[1], t[0], r[3], r[4], t[1], r[6], r[7], t[2]};
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    const double inverse[9] = {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det,
                               (m[1] * m[5] - m[2] * m[4]) / det, (m[5] * m[6] - m[3] * m[8]) / det,
                               (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
                               (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det,
                               (m[0] * m[4] - m[1] * m[3]) / det};
    std::vector<uint8_t> frame(background);
    for (int v = 0; v < camera.height; ++v) {
        for (int u = 0; u < camera.width; ++u) {
            const double a = (u - camera.cx) / camera.fx;
            const double b = (v - camera.cy) / camera.fy;
            const double w = inverse[6] * a + inverse[7] * b + inverse[8];
            if (w <= 0.0) {
                continue;
            }
            const double planeX = (inverse[0] * a + inverse[1] * b + inverse[2]) / w;
            const double planeY = (inverse[3] * a + inverse[4] * b + inverse[5]) / w;
            const auto x = float((planeX / targetSize[0] + 0.5) * pictureWidth - 0.5);
            const auto y = float((0.5 - planeY / targetSize[1]) * pictureHeight - 0.5);
            if (x >= 0.0f && y >= 0.0f && x < float(pictureWidth - 1) && y < float(pictureHeight - 1)) {
                frame[size_t(v) * size_t(camera.width) + size_t(u)] =
                    uint8_t(std::lround(Sample(picture, pictureWidth, x, y)));
            }
        }
    }
    return frame;
}

// The frame through a Gaussian of the given spread in pixels (above 0), as an
// out-of-focus lens or a little motion blurs it; the edges repeat outwards.
inline std::vector<uint8_t> Blurred(const std::vector<uint8_t>& frame, int width, int height, float sigma)
{
    const int radius = int(std::ceil(3.0f * sigma));
    std::vector<float> weights(size_t(2 * radius + 1));
    float total = 0.0f;
    for (int k = -radius; k <= radius; ++k) {
        weights[size_t(k + radius)] = std::exp(-0.5f * float(k * k) / (sigma * sigma));
        total += weights[size_t(k + radius)];
    }
    for (float& weight : weights) {
        weight /= total;
    }
    // Along the rows, then down the columns.
    std::vector<float> rows(frame.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                sum += weights[size_t(k + radius)] * float(frame[size_t(y * width + std::clamp(x + k, 0, width - 1))]);
            }
            rows[size_t(y * width + x)] = sum;
        }
    }
    std::vector<uint8_t> blurred(frame.size());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum = 0.0f;
            for (int k = -radius; k <= radius; ++k) {
                sum += weights[size_t(k + radius)] * rows[size_t(std::clamp(y + k, 0, height - 1) * width + x)];
            }
            blurred[size_t(y * width + x)] = uint8_t(std::clamp(std::lround(sum), 0l, 255l));
        }
    }
    return blurred;
}

// Sensor noise: a normal deviate of the given spread in grey levels on every pixel.
inline std::vector<uint8_t> WithSensorNoise(std::vector<uint8_t> frame, float sigma, uint32_t seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> deviate(0.0f, sigma);
    for (uint8_t& pixel : frame) {
        pixel = uint8_t(std::clamp(std::lround(float(pixel) + deviate(random)), 0l, 255l));
    }
    return frame;
}

// Three levels of a frame, each half the one before, as the detector takes them.
class FramePyramid {
public:
    FramePyramid(const std::vector<uint8_t>& frame, int width, int height)
    {
        pixels_[0] = frame;
        for (int level = 0; level < 3; ++level) {
            if (level > 0) {
                pixels_[level].resize(size_t(width) * size_t(height));
                ZEDI::Kit::HalveGreyImage(pixels_[level - 1].data(), width * 2, height * 2, pixels_[level].data());
            }
            levels_[level].data = pixels_[level].data();
            levels_[level].width = width;
            levels_[level].height = height;
            width /= 2;
            height /= 2;
        }
    }
    const KitImage8* Levels() const { return levels_; }

private:
    std::vector<uint8_t> pixels_[3];
    KitImage8 levels_[3];
};
