#include "Tools/ZediTrack/PictureResampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct Tap {
    int32_t first = 0;
    std::vector<float> weights;
};

// For each output position along an axis, the input pixels it averages.
std::vector<Tap> AxisTaps(int32_t from, int32_t to)
{
    const double scale = double(from) / double(to);
    const double radius = std::max(1.0, scale);
    std::vector<Tap> taps(static_cast<size_t>(to));
    for (int32_t i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int32_t lo = std::max(0, int32_t(std::ceil(centre - radius)));
        const int32_t hi = std::min(from - 1, int32_t(std::floor(centre + radius)));
        Tap& tap = taps[size_t(i)];
        tap.first = lo;
        double total = 0;
        for (int32_t k = lo; k <= hi; ++k) {
            const double weight = std::max(0.0, 1.0 - std::fabs(k - centre) / radius);
            tap.weights.push_back(float(weight));
            total += weight;
        }
        if (total <= 0) {
            tap.first = std::clamp(int32_t(std::lround(centre)), 0, from - 1);
            tap.weights.assign(1, 1.0f);
            total = 1;
        }
        for (float& weight : tap.weights) {
            weight = float(weight / total);
        }
    }
    return taps;
}

}  // namespace

PinholeCalibration ScaleCalibration(const PinholeCalibration& calibration, Capture::FrameSize from,
                                    Capture::FrameSize to)
{
    const float scale[2] = {float(to.width) / float(from.width), float(to.height) / float(from.height)};
    PinholeCalibration scaled{};
    for (int32_t axis = 0; axis < 2; ++axis) {
        scaled.focal[axis] = calibration.focal[axis] * scale[axis];
        scaled.principal[axis] = (calibration.principal[axis] + 0.5f) * scale[axis] - 0.5f;
    }
    return scaled;
}

Capture::BgraPicture ResamplePicture(const Capture::BgraPicture& picture, Capture::FrameSize size)
{
    const Capture::FrameSize from = picture.size;
    const std::vector<Tap> columns = AxisTaps(from.width, size.width);
    const std::vector<Tap> rows = AxisTaps(from.height, size.height);
    // Rows first, into floats of the output width.
    std::vector<float> across(size_t(from.height) * size_t(size.width) * 4);
    for (int32_t y = 0; y < from.height; ++y) {
        const uint8_t* in = picture.pixels.data() + size_t(y) * size_t(from.width) * 4;
        float* out = across.data() + size_t(y) * size_t(size.width) * 4;
        for (int32_t x = 0; x < size.width; ++x) {
            const Tap& tap = columns[size_t(x)];
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const uint8_t* pixel = in + size_t(tap.first + int32_t(k)) * 4;
                for (int32_t c = 0; c < 4; ++c) {
                    out[4 * x + c] += tap.weights[k] * float(pixel[c]);
                }
            }
        }
    }
    Capture::BgraPicture resampled;
    resampled.size = size;
    resampled.pixels.resize(size_t(size.width) * size_t(size.height) * 4);
    for (int32_t y = 0; y < size.height; ++y) {
        const Tap& tap = rows[size_t(y)];
        uint8_t* out = resampled.pixels.data() + size_t(y) * size_t(size.width) * 4;
        for (int32_t x = 0; x < size.width * 4; ++x) {
            float value = 0;
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                value += tap.weights[k] * across[size_t(tap.first + int32_t(k)) * size_t(size.width) * 4 + size_t(x)];
            }
            out[x] = uint8_t(std::clamp(std::lround(value), 0L, 255L));
        }
    }
    return resampled;
}
