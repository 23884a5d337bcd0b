#include "Tools/MarkerRender/Library/MarkerRenderer.h"

#include "Tools/MarkerRender/Library/SensorNoise.h"
#include "ZEDI/Markers/CodeDecoding.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr uint8_t kWhite = 220;
constexpr uint8_t kBlack = 30;
constexpr int32_t kSupersampling = 3;

// Frame marker in units of 1/46 of its side: black frame 0..3, the 36 code
// cells 3..5 deep, each 4 units along centred 6 + 4k from its side's start.
bool FrameMarkerBright(const RenderedMarker& marker, float u, float v)
{
    const float inset = std::min(std::min(u, v), std::min(46 - u, 46 - v));
    if (inset < 3) {
        return false;
    }
    if (inset >= 5) {
        return true;
    }
    // The ring band of each side (clockwise from the top) and the distance
    // along it from the side's first corner.
    const float depth[4] = {v, 46 - u, 46 - v, u};
    const float along[4] = {u, v, 46 - u, 46 - v};
    int32_t side = -1;
    for (int32_t k = 0; k < 4; ++k) {
        if (depth[k] >= 3 && depth[k] < 5 && along[k] >= 4 && along[k] < 40) {
            side = k;
        }
    }
    if (side < 0) {
        return true;
    }
    const int32_t k = std::clamp(int32_t((along[side] - 4) / 4), 0, 8);
    const int32_t cell = 9 * side + k;
    bool bright = CodeCellBright(marker.id, cell);
    if (std::find(marker.flippedCells.begin(), marker.flippedCells.end(), cell) != marker.flippedCells.end()) {
        bright = !bright;
    }
    return bright;
}

// Simple-ID marker: an 8 x 8 grid of cells, black outer ring, 6 x 6 code.
bool SimpleMarkerBright(const RenderedMarker& marker, float u, float v)
{
    const int32_t column = int32_t(std::floor(u * 8 / 46));
    const int32_t row = int32_t(std::floor(v * 8 / 46));
    if (column <= 0 || row <= 0 || column >= 7 || row >= 7) {
        return false;
    }
    const int32_t cell = 6 * (row - 1) + (column - 1);
    bool bright = CodeCellBright(marker.id, cell);
    if (std::find(marker.flippedCells.begin(), marker.flippedCells.end(), cell) != marker.flippedCells.end()) {
        bright = !bright;
    }
    return bright;
}

uint8_t PictureGrey(const RenderedMarker& marker, float u, float v)
{
    const float border = marker.kind == RenderedKind::Template ? 0.125f : 0.0f;
    const float a = (u / 46 - border) / (1 - 2 * border);
    const float b = (v / 46 - border) / (1 - 2 * border);
    if (a < 0 || b < 0 || a >= 1 || b >= 1) {
        return kBlack;
    }
    const int32_t side = marker.pictureSide;
    return marker.picture[size_t(int32_t(b * side) * side + int32_t(a * side))];
}

float RadialFactor(const PinholeCamera& camera, float x, float y)
{
    const float r2 = x * x + y * y;
    return 1 + r2 * (camera.radial[0] + r2 * (camera.radial[1] + r2 * camera.radial[2]));
}

// Normalised undistorted coordinates of pixel (px, py), by fixed-point
// iteration on the radial factor.
void Undistort(const PinholeCamera& camera, float px, float py, float& x, float& y)
{
    const float xd = (px - camera.cx) / camera.fx;
    const float yd = (py - camera.cy) / camera.fy;
    x = xd;
    y = yd;
    if (camera.radial[0] == 0 && camera.radial[1] == 0 && camera.radial[2] == 0) {
        return;
    }
    for (int32_t i = 0; i < 20; ++i) {
        const float factor = RadialFactor(camera, x, y);
        x = xd / factor;
        y = yd / factor;
    }
}

// The marker point (x, y) seen along the camera ray through pixel (px, py);
// false when the ray misses the plane in front of the camera.
bool RayToMarker(const PinholeCamera& camera, const ZEDI::Kit::Matrix34F& pose, float px, float py, float& x, float& y)
{
    float d[3] = {0, 0, 1};
    Undistort(camera, px, py, d[0], d[1]);
    const float t[3] = {pose.m[0][3], pose.m[1][3], pose.m[2][3]};
    // Marker coordinates: X = R^T (lambda d - t); solve for X.z = 0.
    float rtD[3];
    float rtT[3];
    for (int32_t i = 0; i < 3; ++i) {
        rtD[i] = pose.m[0][i] * d[0] + pose.m[1][i] * d[1] + pose.m[2][i] * d[2];
        rtT[i] = pose.m[0][i] * t[0] + pose.m[1][i] * t[1] + pose.m[2][i] * t[2];
    }
    if (std::fabs(rtD[2]) < 1e-9f) {
        return false;
    }
    const float lambda = rtT[2] / rtD[2];
    if (lambda <= 0) {
        return false;
    }
    x = lambda * rtD[0] - rtT[0];
    y = lambda * rtD[1] - rtT[1];
    return true;
}

void Multiply(const float a[9], const float b[9], float out[9])
{
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            out[3 * i + j] = a[3 * i] * b[j] + a[3 * i + 1] * b[3 + j] + a[3 * i + 2] * b[6 + j];
        }
    }
}

}  // namespace

bool CodeCellBright(int32_t id, int32_t cell)
{
    const bool mask = ((ZEDI::Kit::kCodeMask >> (35 - cell)) & 1) != 0;
    const bool bit = ((id >> (8 - cell % 9)) & 1) != 0;
    return bit != mask;
}

ZEDI::Kit::Matrix34F MarkerPose(float tx, float ty, float z, float tiltDegrees, float rollDegrees, float yawDegrees)
{
    // Facing the camera: marker x to camera x, marker y (up) to camera -y, normal toward the camera.
    const float facing[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    const float a = tiltDegrees * kPi / 180;
    const float tilt[9] = {1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)};
    const float b = yawDegrees * kPi / 180;
    const float yaw[9] = {std::cos(b), 0, std::sin(b), 0, 1, 0, -std::sin(b), 0, std::cos(b)};
    const float c = rollDegrees * kPi / 180;
    const float roll[9] = {std::cos(c), -std::sin(c), 0, std::sin(c), std::cos(c), 0, 0, 0, 1};
    float turned[9];
    float withYaw[9];
    float r[9];
    Multiply(facing, tilt, turned);
    Multiply(turned, yaw, withYaw);
    Multiply(roll, withYaw, r);
    ZEDI::Kit::Matrix34F pose;
    for (int32_t i = 0; i < 3; ++i) {
        for (int32_t j = 0; j < 3; ++j) {
            pose.m[i][j] = r[3 * i + j];
        }
    }
    pose.m[0][3] = tx;
    pose.m[1][3] = ty;
    pose.m[2][3] = z;
    return pose;
}

void ProjectMarkerCorners(const PinholeCamera& camera, const RenderedMarker& marker, float out[4][2])
{
    ZEDI::Kit::Point3F model[4];
    ZEDI::Kit::RectangleModelCorners(marker.size, marker.size, model, 0);
    for (int32_t k = 0; k < 4; ++k) {
        const ZEDI::Kit::Matrix34F& p = marker.pose;
        const float x = p.m[0][0] * model[k].x + p.m[0][1] * model[k].y + p.m[0][3];
        const float y = p.m[1][0] * model[k].x + p.m[1][1] * model[k].y + p.m[1][3];
        const float z = p.m[2][0] * model[k].x + p.m[2][1] * model[k].y + p.m[2][3];
        const float factor = RadialFactor(camera, x / z, y / z);
        out[k][0] = camera.cx + camera.fx * factor * x / z;
        out[k][1] = camera.cy + camera.fy * factor * y / z;
    }
}

namespace {

// Separable Gaussian blur in place, edges clamped.
void Blur(std::vector<float>& image, int32_t width, int32_t height, float sigma)
{
    const int32_t radius = int32_t(std::ceil(3 * sigma));
    std::vector<float> weights(size_t(2 * radius + 1));
    float total = 0;
    for (int32_t i = -radius; i <= radius; ++i) {
        weights[size_t(i + radius)] = std::exp(-float(i * i) / (2 * sigma * sigma));
        total += weights[size_t(i + radius)];
    }
    for (float& w : weights) {
        w /= total;
    }
    std::vector<float> pass(image.size());
    for (int32_t direction = 0; direction < 2; ++direction) {
        const std::vector<float>& source = direction == 0 ? image : pass;
        std::vector<float>& target = direction == 0 ? pass : image;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                float sum = 0;
                for (int32_t i = -radius; i <= radius; ++i) {
                    const int32_t sx = direction == 0 ? std::clamp(x + i, 0, width - 1) : x;
                    const int32_t sy = direction == 1 ? std::clamp(y + i, 0, height - 1) : y;
                    sum += weights[size_t(i + radius)] * source[size_t(sy) * width + sx];
                }
                target[size_t(y) * width + x] = sum;
            }
        }
    }
}

}  // namespace

std::vector<uint8_t> RenderMarkers(const PinholeCamera& camera, const std::vector<RenderedMarker>& markers,
                                   float noiseSigma, float blurSigma, float gradient, uint32_t noiseSeed)
{
    std::vector<float> background(size_t(camera.width) * camera.height, kWhite);
    return RenderMarkersOnto(camera, std::move(background), markers, noiseSigma, blurSigma, gradient, noiseSeed);
}

std::vector<uint8_t> RenderMarkersOnto(const PinholeCamera& camera, std::vector<float> image,
                                       const std::vector<RenderedMarker>& markers, float noiseSigma, float blurSigma,
                                       float gradient, uint32_t noiseSeed)
{
    for (int32_t py = 0; py < camera.height; ++py) {
        for (int32_t px = 0; px < camera.width; ++px) {
            float sum = 0;
            for (int32_t sy = 0; sy < kSupersampling; ++sy) {
                for (int32_t sx = 0; sx < kSupersampling; ++sx) {
                    // Pixel (px, py) covers [px - 0.5, px + 0.5).
                    const float fx = float(px) - 0.5f + (float(sx) + 0.5f) / kSupersampling;
                    const float fy = float(py) - 0.5f + (float(sy) + 0.5f) / kSupersampling;
                    float value = -1;
                    for (const RenderedMarker& marker : markers) {
                        float x = 0;
                        float y = 0;
                        if (!RayToMarker(camera, marker.pose, fx, fy, x, y)) {
                            continue;
                        }
                        const float u = 46 * (x / marker.size + 0.5f);
                        const float v = 46 * (0.5f - y / marker.size);
                        if (u < 0 || v < 0 || u >= 46 || v >= 46) {
                            continue;
                        }
                        if (marker.kind == RenderedKind::Template || marker.kind == RenderedKind::Picture) {
                            value = PictureGrey(marker, u, v);
                            continue;
                        }
                        const bool bright = marker.kind == RenderedKind::FrameId ? FrameMarkerBright(marker, u, v)
                                                                                 : SimpleMarkerBright(marker, u, v);
                        value = bright ? kWhite : kBlack;
                    }
                    sum += value < 0 ? image[size_t(py) * camera.width + px] : value;
                }
            }
            image[size_t(py) * camera.width + px] = sum / (kSupersampling * kSupersampling);
        }
    }
    return FinishCameraPicture(image, camera.width, camera.height, noiseSigma, blurSigma, gradient, noiseSeed);
}

std::vector<uint8_t> FinishCameraPicture(std::vector<float>& image, int32_t width, int32_t height, float noiseSigma,
                                         float blurSigma, float gradient, uint32_t noiseSeed)
{
    if (blurSigma > 0) {
        Blur(image, width, height, blurSigma);
    }
    SensorNoise noise(noiseSeed, noiseSigma > 0 ? noiseSigma : 1);
    std::vector<uint8_t> pixels(image.size());
    for (size_t i = 0; i < image.size(); ++i) {
        const float column = float(i % size_t(width));
        const float slope = width > 1 ? column / float(width - 1) - 0.5f : 0.0f;
        const float grey = image[i] + gradient * slope + (noiseSigma > 0 ? noise() : 0.0f);
        pixels[i] = uint8_t(std::clamp(grey + 0.5f, 0.0f, 255.0f));
    }
    return pixels;
}

std::vector<uint8_t> GreyToNv12(const std::vector<uint8_t>& grey, int32_t width, int32_t height)
{
    const size_t chroma = size_t((width + 1) / 2) * size_t((height + 1) / 2) * 2;
    std::vector<uint8_t> nv12(grey.begin(), grey.begin() + std::ptrdiff_t(size_t(width) * size_t(height)));
    nv12.resize(nv12.size() + chroma, 128);
    return nv12;
}
