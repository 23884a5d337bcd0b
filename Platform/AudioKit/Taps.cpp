#include "Platform/AudioKit/SystemState.h"

#include <cmath>
#include <complex>

namespace AudioKit
{
void WriteTap(std::vector<float>& ring, uint32_t& write, const float* frames, uint32_t count, int32_t channels)
{
    // The ring keeps two channels; a mono block fills both.
    for (uint32_t i = 0; i < count; ++i) {
        const float left = frames[size_t(i) * size_t(channels)];
        ring[2 * size_t(write)] = left;
        ring[2 * size_t(write) + 1] = channels > 1 ? frames[size_t(i) * size_t(channels) + 1] : left;
        write = (write + 1) % kTapFrames;
    }
}

void ReadTap(const std::vector<float>& ring, uint32_t write, int32_t, float* values, int32_t count,
             int32_t channelOffset)
{
    const uint32_t start = (write + kTapFrames - uint32_t(count)) % kTapFrames;
    for (int32_t i = 0; i < count; ++i) {
        const size_t frame = (start + uint32_t(i)) % kTapFrames;
        values[i] = channelOffset < 0 ? 0.5f * (ring[2 * frame] + ring[2 * frame + 1])
                                      : ring[2 * frame + size_t(channelOffset)];
    }
}

namespace
{
float Window(DSPWindow window, size_t i, size_t size)
{
    const double phase = 2.0 * M_PI * double(i) / double(size - 1);
    switch (window) {
    case kWindowTriangle: return float(1.0 - std::fabs(2.0 * double(i) / double(size - 1) - 1.0));
    case kWindowHamming: return float(0.54 - 0.46 * std::cos(phase));
    case kWindowHanning: return float(0.5 - 0.5 * std::cos(phase));
    case kWindowBlackman: return float(0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2.0 * phase));
    case kWindowBlackmanHarris:
        return float(0.35875 - 0.48829 * std::cos(phase) + 0.14128 * std::cos(2.0 * phase) -
                     0.01168 * std::cos(3.0 * phase));
    default: return 1.0f;
    }
}

// In-place iterative radix-2 transform; size is a power of two.
void Transform(std::vector<std::complex<double>>& values)
{
    const size_t size = values.size();
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(values[i], values[j]);
        }
    }
    for (size_t length = 2; length <= size; length <<= 1) {
        const std::complex<double> unit = std::polar(1.0, -2.0 * M_PI / double(length));
        for (size_t i = 0; i < size; i += length) {
            std::complex<double> twiddle = 1.0;
            for (size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> odd = values[i + k + length / 2] * twiddle;
                values[i + k + length / 2] = values[i + k] - odd;
                values[i + k] += odd;
                twiddle *= unit;
            }
        }
    }
}
} // namespace

Result SpectrumOfTap(const std::vector<float>& ring, uint32_t write, int32_t channels, float* values, int32_t count,
                     int32_t channelOffset, DSPWindow window)
{
    if (count < 64 || count > int32_t(kTapFrames / 2) || (count & (count - 1)) != 0 || window < kWindowRect ||
        window > kWindowBlackmanHarris) {
        return kErrInvalidParam;
    }
    const size_t size = 2 * size_t(count);
    std::vector<float> wave(size);
    ReadTap(ring, write, channels, wave.data(), int32_t(size), channelOffset);
    std::vector<std::complex<double>> bins(size);
    for (size_t i = 0; i < size; ++i) {
        bins[i] = double(wave[i] * Window(window, i, size));
    }
    Transform(bins);
    // Scaled so that a full-scale sine through a flat window reads 1.0 in its bin.
    for (int32_t i = 0; i < count; ++i) {
        values[i] = float(std::abs(bins[size_t(i)]) * 2.0 / double(size));
    }
    return kOk;
}
} // namespace AudioKit
