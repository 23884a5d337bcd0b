#include "ZEDI/Kernels/HarrisCorners.h"

#include "ZEDI/Kernels/CornerResponseRows.h"
#include "ZEDI/Kernels/PatchSearch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kBand = 5;
constexpr int32_t kPlanes = 3;

// The pixels, bytes, could alias the products for all the compiler knows:
// told apart, the loop vectorises.
void GradientProductsOf(const uint8_t* __restrict row, int32_t width, int16_t* __restrict xx, int16_t* __restrict yy,
                        int16_t* __restrict xy)
{
    for (int32_t x = 1; x <= width - 2; ++x)
    {
        const int32_t ix = (row[x + 1] - row[x - 1]) >> 1;
        const int32_t iy = (row[x + width] - row[x - width]) >> 1;
        xx[x] = static_cast<int16_t>(ix * ix);
        yy[x] = static_cast<int16_t>(iy * iy);
        xy[x] = static_cast<int16_t>(ix * iy);
    }
}

void GradientProducts(const uint8_t* image, int32_t width, int32_t y, int16_t* products)
{
    GradientProductsOf(image + static_cast<size_t>(y) * width, width, products, products + width,
                       products + 2 * width);
}

struct MaskView
{
    const uint8_t* bits;
    int32_t rowBytes;
    int32_t shift;  // negative: mask finer than the image

    bool Excludes(int32_t x, int32_t y) const
    {
        const int32_t mx = shift < 0 ? x << -shift : x >> shift;
        const int32_t my = shift < 0 ? y << -shift : y >> shift;
        return (bits[my * rowBytes + (mx >> 3)] & (0x80 >> (mx & 7))) != 0;
    }
};

void DetectHarris(const uint8_t* image, int32_t width, int32_t height, uint32_t border, uint32_t* corners,
                  int32_t capacity, int32_t* count, int32_t threshold, const MaskView* mask)
{
    *count = 0;
    if (width < 7 || height < 7 || capacity <= 0)
        return;
    const int32_t b = static_cast<int32_t>(std::max<uint32_t>(border, 5));
    const size_t planeRow = static_cast<size_t>(kPlanes) * width;
    std::vector<int16_t> products(kBand * planeRow, 0);
    std::vector<int16_t> smoothed(planeRow, 0);
    std::vector<int32_t> responses(static_cast<size_t>(kBand) * width, 0);
    std::vector<int32_t> columns(static_cast<size_t>(width), 0);
    std::vector<int32_t> maxima(static_cast<size_t>(width), 0);
    auto productRow = [&](int32_t y) { return products.data() + static_cast<size_t>(y % kBand) * planeRow; };
    auto responseRow = [&](int32_t y) { return responses.data() + static_cast<size_t>(y % kBand) * width; };

    for (int32_t y = 1; y <= kBand; ++y)
        GradientProducts(image, width, y, productRow(y));

    // The band of gradient rows centre - 2 .. centre + 2; its last row is at most height - 2.
    for (int32_t centre = 3; centre + 2 <= height - 2; ++centre)
    {
        if (centre > 3)
            GradientProducts(image, width, centre + 2, productRow(centre + 2));
        const int16_t* band[kBand] = {productRow(centre - 2), productRow(centre - 1), productRow(centre),
                                      productRow(centre + 1), productRow(centre + 2)};
        SmoothTensorRow5x5(band, width, smoothed.data(), columns.data());
        int32_t* response = responseRow(centre);
        for (int32_t x = 3; x <= width - 4; ++x)
        {
            const int32_t sxx = smoothed[x];
            const int32_t syy = smoothed[width + x];
            const int32_t sxy = smoothed[2 * width + x];
            const int32_t trace = sxx + syy;
            response[x] = sxx * syy - sxy * sxy - ((trace * trace) >> 4);
        }
        // Five response rows are present: suppress the middle one.
        const int32_t y = centre - 2;
        if (y < 5 || y < b || y >= height - b)
            continue;
        const int32_t* rows[kBand] = {responseRow(y - 2), responseRow(y - 1), responseRow(y), responseRow(y + 1),
                                      responseRow(y + 2)};
        // Above the threshold is reaching the next value up; nothing is above the largest.
        if (threshold == INT32_MAX)
            continue;
        const int32_t found = StrictMaximaRow(rows, b, width - b, threshold + 1, maxima.data());
        for (int32_t k = 0; k < found; ++k)
        {
            const int32_t x = maxima[size_t(k)];
            if (mask != nullptr && mask->Excludes(x, y))
                continue;
            corners[2 * *count] = static_cast<uint32_t>(x);
            corners[2 * *count + 1] = static_cast<uint32_t>(y);
            if (++*count >= capacity)
                return;
        }
    }
}

} // namespace

void SmoothTensorRow5x5(const int16_t* const rows[5], int32_t width, int16_t* smoothed, int32_t* columns)
{
    static constexpr int32_t kWeights[5] = {1, 4, 6, 4, 1};
    for (int32_t plane = 0; plane < kPlanes; ++plane)
    {
        const size_t offset = static_cast<size_t>(plane) * width;
        for (int32_t x = 1; x <= width - 2; ++x)
        {
            int32_t c = 0;
            for (int32_t j = 0; j < 5; ++j)
                c += kWeights[j] * rows[j][offset + x];
            columns[x] = c;
        }
        for (int32_t x = 3; x <= width - 4; ++x)
        {
            const int32_t sum = columns[x - 2] + 4 * columns[x - 1] + 6 * columns[x] + 4 * columns[x + 1] + columns[x + 2];
            smoothed[offset + x] = static_cast<int16_t>(sum >> 8);
        }
    }
}

void HarrisCorners(const uint8_t* image, int32_t width, int32_t height, int32_t, uint32_t border, uint32_t* corners,
                   int32_t capacity, int32_t* count, int32_t threshold)
{
    DetectHarris(image, width, height, border, corners, capacity, count, threshold, nullptr);
}

void HarrisCornersMasked(const uint8_t* image, int32_t width, int32_t height, int32_t, uint32_t border,
                         uint32_t* corners, int32_t capacity, int32_t* count, int32_t threshold, const uint8_t* mask,
                         int32_t maskWidth, int32_t maskHeight)
{
    *count = 0;
    const int32_t shift = ScaleStepBetween(maskWidth, maskHeight, width, height);
    if (shift == kScaleStepNone)
        return;
    const MaskView view{mask, ((maskWidth - 1) >> 3) + 1, shift};
    DetectHarris(image, width, height, border, corners, capacity, count, threshold, &view);
}

} // namespace ZEDI::Kit
