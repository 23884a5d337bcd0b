#include "ZEDI/Kernels/WaveletDenoise.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

namespace ZEDI::Kit
{

// Sections: 1-D transforms on strided lines; band statistics and detail
// shrinkage; smoothing of the coarsest band; the plane driver.

namespace
{

constexpr int32_t kLevels = 4;

// A line of n coefficients, `step` apart, inside the work image.
struct Line
{
    int32_t* first;
    int32_t n;
    int32_t step;

    int32_t& operator[](int32_t i) const { return first[static_cast<ptrdiff_t>(i) * step]; }
};

// Whole-sample symmetric extension, clamped for very short lines.
int32_t Mirror(int32_t i, int32_t n)
{
    if (n == 1)
        return 0;
    while (i < 0 || i >= n)
        i = i < 0 ? -i : 2 * (n - 1) - i;
    return i;
}

void ForwardHaar(const Line& line, std::vector<int32_t>& tmp)
{
    const int32_t n = line.n;
    const int32_t lows = (n + 1) / 2;
    tmp.assign(static_cast<size_t>(n), 0);
    for (int32_t k = 0; 2 * k < n; ++k)
    {
        const int32_t a = line[2 * k];
        const int32_t b = 2 * k + 1 < n ? line[2 * k + 1] : a;
        tmp[k] = ((a + b) * 23170 + 16384) >> 15;
        if (2 * k + 1 < n)
            tmp[lows + k] = ((a - b) * 23170 + 16384) >> 15;
    }
    for (int32_t i = 0; i < n; ++i)
        line[i] = tmp[i];
}

void InverseHaar(const Line& line, std::vector<int32_t>& tmp)
{
    const int32_t n = line.n;
    const int32_t lows = (n + 1) / 2;
    tmp.assign(static_cast<size_t>(n), 0);
    for (int32_t k = 0; 2 * k < n; ++k)
    {
        const int32_t low = line[k];
        const int32_t high = 2 * k + 1 < n ? line[lows + k] : 0;
        tmp[2 * k] = ((low + high) * 23170 + 16384) >> 15;
        if (2 * k + 1 < n)
            tmp[2 * k + 1] = ((low - high) * 23170 + 16384) >> 15;
    }
    for (int32_t i = 0; i < n; ++i)
        line[i] = tmp[i];
}

void ForwardLeGall(const Line& line, std::vector<int32_t>& tmp)
{
    const int32_t n = line.n;
    if (n < 2)
        return;
    const int32_t lows = (n + 1) / 2;
    auto x = [&](int32_t i) { return static_cast<int64_t>(line[Mirror(i, n)]); };
    tmp.assign(static_cast<size_t>(n), 0);
    for (int32_t i = 0; 2 * i < n; ++i)
        tmp[i] = static_cast<int32_t>((-2896 * x(2 * i - 2) + 5793 * x(2 * i - 1) + 17378 * x(2 * i) +
                                       5793 * x(2 * i + 1) - 2896 * x(2 * i + 2) + 8192) >> 14);
    for (int32_t i = 0; 2 * i + 1 < n; ++i)
        tmp[lows + i] =
            static_cast<int32_t>((23170 * x(2 * i + 1) - 11585 * x(2 * i) - 11585 * x(2 * i + 2) + 16384) >> 15);
    for (int32_t i = 0; i < n; ++i)
        line[i] = tmp[i];
}

// Synthesis on the interleaved line y (lows at even, highs at odd positions).
void InverseLeGall(const Line& line, std::vector<int32_t>& tmp)
{
    const int32_t n = line.n;
    if (n < 2)
        return;
    const int32_t lows = (n + 1) / 2;
    std::vector<int64_t> y(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        y[i] = (i & 1) == 0 ? line[i / 2] : line[lows + i / 2];
    auto at = [&](int32_t i) { return y[Mirror(i, n)]; };
    tmp.assign(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i)
    {
        if ((i & 1) == 0)
            tmp[i] = static_cast<int32_t>((23170 * at(i) - 11585 * at(i - 1) - 11585 * at(i + 1) + 16384) >> 15);
        else
            tmp[i] = static_cast<int32_t>((5793 * at(i - 1) + 17378 * at(i) + 5793 * at(i + 1) - 2896 * at(i - 2) -
                                           2896 * at(i + 2) + 8192) >> 14);
    }
    for (int32_t i = 0; i < n; ++i)
        line[i] = tmp[i];
}

using LineTransform = void (*)(const Line&, std::vector<int32_t>&);

void TransformRows(int32_t* work, int32_t stride, int32_t w, int32_t h, LineTransform transform,
                   std::vector<int32_t>& tmp)
{
    for (int32_t y = 0; y < h; ++y)
        transform(Line{work + static_cast<size_t>(y) * stride, w, 1}, tmp);
}

void TransformColumns(int32_t* work, int32_t stride, int32_t w, int32_t h, LineTransform transform,
                      std::vector<int32_t>& tmp)
{
    for (int32_t x = 0; x < w; ++x)
        transform(Line{work + x, h, stride}, tmp);
}

uint64_t IntegerSqrt64(uint64_t v)
{
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v)
        --r;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

// Limits of one level: b, the edge strength from which details are kept
// whole; c and d, the largest reduction of an HL/LH and of an HH coefficient.
// All follow the band's root mean square, taken as 46202/65536 of it.
struct ShrinkLimits
{
    int32_t b;
    int32_t c;
    int32_t d;
};

ShrinkLimits BandLimits(const int32_t* work, int32_t stride, int32_t w, int32_t h, int32_t lowW, int32_t lowH,
                        int32_t s)
{
    uint64_t sideSquares = 0, sideCount = 0, diagonalSquares = 0, diagonalCount = 0;
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            if (x < lowW && y < lowH)
                continue;
            const int64_t v = work[static_cast<size_t>(y) * stride + x];
            const uint64_t sq = static_cast<uint64_t>(v * v);
            if (x >= lowW && y >= lowH)
            {
                diagonalSquares += sq;
                ++diagonalCount;
            }
            else
            {
                sideSquares += sq;
                ++sideCount;
            }
        }
    }
    const uint64_t sideRms = sideCount == 0 ? 0 : IntegerSqrt64(sideSquares / sideCount);
    const uint64_t diagonalRms = diagonalCount == 0 ? 0 : IntegerSqrt64(diagonalSquares / diagonalCount);
    const int64_t sideNoise = static_cast<int64_t>((sideRms * 46202) >> 16);
    const int64_t diagonalNoise = static_cast<int64_t>((diagonalRms * 46202) >> 16);
    // Edges are kept whole from 16 noise levels of edge strength (the
    // edge-strength kernels weigh the low band by 8); a detail loses at most
    // 4 noise levels. Both scale with s.
    return ShrinkLimits{static_cast<int32_t>((sideNoise * s) >> 11), static_cast<int32_t>((sideNoise * s) >> 13),
                        static_cast<int32_t>((diagonalNoise * s) >> 13)};
}

void ShrinkDetails(int32_t* work, int32_t stride, int32_t w, int32_t h, int32_t lowW, int32_t lowH, int32_t a,
                   const ShrinkLimits& limits)
{
    if (limits.b == 0)
        return;
    const int32_t g = (32768 - a) / limits.b;
    auto low = [&](int32_t x, int32_t y) {
        x = std::clamp(x, 0, lowW - 1);
        y = std::clamp(y, 0, lowH - 1);
        return static_cast<int64_t>(work[static_cast<size_t>(y) * stride + x]);
    };
    auto horizontalEdge = [&](int32_t i, int32_t j) {
        return std::llabs(low(i - 1, j) + 2 * low(i, j) + low(i + 1, j) - low(i - 1, j + 1) - 2 * low(i, j + 1) -
                          low(i + 1, j + 1));
    };
    auto verticalEdge = [&](int32_t i, int32_t j) {
        return std::llabs(low(i, j - 1) - low(i + 1, j - 1) + 2 * low(i, j) - 2 * low(i + 1, j) + low(i, j + 1) -
                          low(i + 1, j + 1));
    };
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            const bool right = x >= lowW, below = y >= lowH;
            if (!right && !below)
                continue;
            const int32_t i = right ? x - lowW : x;
            const int32_t j = below ? y - lowH : y;
            int64_t m;
            if (right && below)
                m = (horizontalEdge(i, j) + verticalEdge(i, j)) >> 1;
            else
                m = right ? horizontalEdge(i, j) : verticalEdge(i, j);
            const int64_t cap = right && below ? limits.d : limits.c;
            int32_t& coef = work[static_cast<size_t>(y) * stride + x];
            const int64_t magnitude = std::llabs(coef);
            int64_t shrunk = (magnitude * (a + g * std::min<int64_t>(m, limits.b)) + 16384) >> 15;
            shrunk = std::max(shrunk, magnitude - cap);
            coef = static_cast<int32_t>(coef < 0 ? -shrunk : shrunk);
        }
    }
}

void SmoothLowBand(int32_t* work, int32_t stride, int32_t w, int32_t h, int32_t e)
{
    static constexpr int32_t kKernel[3][3] = {{0, 3277, 0}, {3277, 19661, 3277}, {0, 3277, 0}};
    std::vector<int32_t> band(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            band[static_cast<size_t>(y) * w + x] = work[static_cast<size_t>(y) * stride + x];
    for (int32_t y = 0; y < h; ++y)
    {
        for (int32_t x = 0; x < w; ++x)
        {
            const int64_t v = band[static_cast<size_t>(y) * w + x];
            int64_t sum = 0;
            for (int32_t j = -1; j <= 1; ++j)
                for (int32_t i = -1; i <= 1; ++i)
                {
                    const int64_t n = band[static_cast<size_t>(std::clamp(y + j, 0, h - 1)) * w + std::clamp(x + i, 0, w - 1)];
                    if (std::llabs(n - v) < e)
                        sum += kKernel[j + 1][i + 1] * (n - v);
                }
            work[static_cast<size_t>(y) * stride + x] = static_cast<int32_t>(v + ((sum + 16384) >> 15));
        }
    }
}

} // namespace

void DenoisePlane(const uint8_t* src, int32_t width, int32_t height, int32_t stride, int32_t a, int32_t s, int32_t e,
                  int32_t* work)
{
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            work[static_cast<size_t>(y) * width + x] = src[static_cast<size_t>(y) * stride + x];

    int32_t w[kLevels + 1], h[kLevels + 1];
    w[0] = width;
    h[0] = height;
    for (int32_t k = 0; k < kLevels; ++k)
    {
        w[k + 1] = (w[k] + 1) >> 1;
        h[k + 1] = (h[k] + 1) >> 1;
    }
    std::vector<int32_t> tmp;
    for (int32_t k = 0; k < kLevels; ++k)
    {
        const LineTransform forward = k == 0 ? ForwardHaar : ForwardLeGall;
        TransformRows(work, width, w[k], h[k], forward, tmp);
        TransformColumns(work, width, w[k], h[k], forward, tmp);
        const ShrinkLimits limits = BandLimits(work, width, w[k], h[k], w[k + 1], h[k + 1], s);
        ShrinkDetails(work, width, w[k], h[k], w[k + 1], h[k + 1], a, limits);
    }
    SmoothLowBand(work, width, w[kLevels], h[kLevels], e);
    for (int32_t k = kLevels - 1; k >= 0; --k)
    {
        const LineTransform inverse = k == 0 ? InverseHaar : InverseLeGall;
        TransformColumns(work, width, w[k], h[k], inverse, tmp);
        TransformRows(work, width, w[k], h[k], inverse, tmp);
    }
}

void DenoiseWavelet3(const uint8_t* plane1, const uint8_t* plane2, const uint8_t* plane3, int32_t width,
                     int32_t height, int32_t stride, uint8_t* out1, uint8_t* out2, uint8_t* out3)
{
    if (width <= 0 || height <= 0)
        return;
    struct PlaneJob
    {
        const uint8_t* src;
        uint8_t* out;
        int32_t a, s, e;
    };
    const PlaneJob jobs[3] = {{plane1, out1, 6554, 20480, 204}, {plane2, out2, 0, 30720, 510}, {plane3, out3, 0, 30720, 510}};
    std::vector<int32_t> work(static_cast<size_t>(width) * height);
    for (const PlaneJob& job : jobs)
    {
        if (job.src == nullptr || job.out == nullptr)
            continue;
        DenoisePlane(job.src, width, height, stride == 0 ? width : stride, job.a, job.s, job.e, work.data());
        for (size_t i = 0; i < work.size(); ++i)
            job.out[i] = static_cast<uint8_t>(std::clamp(work[i], 0, 255));
    }
}

} // namespace ZEDI::Kit
