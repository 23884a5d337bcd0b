#include "ZEDI/Markers/PatternImage.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Markers/PgmFile.h"

#include <algorithm>
#include <cstring>

namespace ZEDI::Kit {

void PatternImage::Init(uint32_t width, uint32_t height)
{
    pixels_ = nullptr;
    width_ = 0;
    height_ = 0;
    norm_ = 0;
    mean_ = 0;
    flags_ = 0;
    if (width != 0 && height != 0) {
        pixels_ = new uint8_t[size_t(width) * height];
        width_ = width;
        height_ = height;
    }
}

void PatternImage::Resize(uint32_t width, uint32_t height)
{
    if (width == width_ && height == height_) {
        return;
    }
    Free();
    pixels_ = new uint8_t[size_t(width) * height];
    width_ = width;
    height_ = height;
    flags_ = 0;
}

void PatternImage::Free()
{
    delete[] pixels_;
    pixels_ = nullptr;
}

void PatternImage::CopyPixels(const uint8_t* source)
{
    std::memcpy(pixels_, source, size_t(width_) * height_);
    flags_ = 0;
}

bool PatternImage::WritePgm(const char* path) const
{
    return ZEDI::Kit::WritePgm(path, pixels_, int32_t(width_), int32_t(height_));
}

void PatternImage::Downsample(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0) {
        return;
    }
    const uint32_t factor = width_ / width;
    if (height_ / height != factor || width_ != width * factor || height_ != height * factor || factor == 1 ||
        (factor != 2 && factor != 4)) {
        return;
    }
    const uint32_t shift = factor == 2 ? 2 : 4;
    auto* reduced = new uint8_t[size_t(width) * height];
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint32_t sum = 0;
            for (uint32_t dy = 0; dy < factor; ++dy) {
                const uint8_t* row = pixels_ + size_t(y * factor + dy) * width_ + x * factor;
                for (uint32_t dx = 0; dx < factor; ++dx) {
                    sum += row[dx];
                }
            }
            reduced[size_t(y) * width + x] = uint8_t(sum >> shift);
        }
    }
    delete[] pixels_;
    pixels_ = reduced;
    width_ = width;
    height_ = height;
    flags_ = 0;
}

uint8_t PatternImage::Mean()
{
    if ((flags_ & kMeanValid) == 0) {
        const uint32_t count = width_ * height_;
        uint64_t sum = 0;
        for (uint32_t i = 0; i < count; ++i) {
            sum += pixels_[i];
        }
        mean_ = count != 0 ? uint8_t(sum / count) : 0;
        flags_ |= kMeanValid;
    }
    return mean_;
}

uint32_t PatternImage::Norm()
{
    if ((flags_ & kNormValid) == 0) {
        const int32_t mean = Mean();
        const uint32_t count = width_ * height_;
        // 64 bits: a large pattern's squares pass 32 bits.
        uint64_t m = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t d = int32_t(pixels_[i]) - mean;
            m += uint64_t(d * d);
        }
        const uint32_t r = IntegerSqrt64(m);
        norm_ = (uint64_t(r) * r == m && r != 0) ? r : r + 1;
        flags_ |= kNormValid;
    }
    return norm_;
}

float PatternImage::Correlate(PatternImage& other, int32_t rotation)
{
    if (other.width_ != width_ || other.height_ != height_ || pixels_ == nullptr || other.pixels_ == nullptr ||
        rotation < 0 || rotation > 3) {
        return 0.0f;
    }
    const int32_t meanA = Mean();
    const int32_t meanB = other.Mean();
    const uint32_t w = width_;
    const uint32_t h = height_;
    // Quarter turns assume square pictures; non-square ones would read past
    // the other picture, so they correlate only under 0 and 2.
    if ((rotation & 1) != 0 && w != h) {
        return 0.0f;
    }
    int64_t sum = 0;
    for (uint32_t i = 0; i < h; ++i) {
        for (uint32_t j = 0; j < w; ++j) {
            uint32_t bi = i;
            uint32_t bj = j;
            switch (rotation) {
            case 1:
                bi = j;
                bj = w - 1 - i;
                break;
            case 2:
                bi = h - 1 - i;
                bj = w - 1 - j;
                break;
            case 3:
                bi = h - 1 - j;
                bj = i;
                break;
            default:
                break;
            }
            sum += (int32_t(pixels_[i * w + j]) - meanA) * (int32_t(other.pixels_[bi * w + bj]) - meanB);
        }
    }
    const double divisor = double(Norm()) * double(other.Norm());
    return std::clamp(float(double(sum) / divisor), -1.0f, 1.0f);
}

}  // namespace ZEDI::Kit
