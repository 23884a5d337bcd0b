#include "ZEDI/Kernels/PatchSampling.h"

#include "ZEDI/Kernels/FixedPoint.h"
#include "ZEDI/Kernels/KernelIsa.h"
#include "ZEDI/Kernels/PatchSamplingForms.h"

#include <cstddef>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kSourceSize = 25;
constexpr int32_t kPatchSize = 17;
constexpr int32_t kSourceCentre = 12;
constexpr int32_t kDescriptorValues = 36;

// (cos, sin) of 2 pi k / 256 in Q14, truncated toward zero.
struct RotationStep
{
    int16_t cosine, sine;
};

const std::array<RotationStep, 256>& RotationTable256()
{
    static const std::array<RotationStep, 256> table = [] {
        std::array<RotationStep, 256> steps{};
        for (int32_t k = 0; k < 256; ++k)
        {
            const double angle = 2.0 * M_PI * k / 256.0;
            steps[k] = {int16_t(16384.0 * std::cos(angle)), int16_t(16384.0 * std::sin(angle))};
        }
        return steps;
    }();
    return table;
}

// Weights of the 15x15 interior pixels; symmetric both ways.
constexpr uint8_t kDescriptorWeights[15][15] = {
    {4, 4, 6, 6, 8, 8, 8, 8, 8, 8, 8, 6, 6, 4, 4},
    {4, 9, 12, 12, 10, 10, 15, 15, 15, 10, 10, 12, 12, 9, 4},
    {6, 12, 16, 15, 12, 12, 18, 24, 18, 12, 12, 15, 16, 12, 6},
    {6, 12, 15, 18, 12, 14, 21, 21, 21, 14, 12, 18, 15, 12, 6},
    {8, 10, 12, 12, 14, 18, 18, 18, 18, 18, 14, 12, 12, 10, 8},
    {8, 10, 12, 14, 18, 20, 20, 20, 20, 20, 18, 14, 12, 10, 8},
    {8, 15, 18, 21, 18, 20, 30, 30, 30, 20, 18, 21, 18, 15, 8},
    {8, 15, 24, 21, 18, 20, 30, 44, 30, 20, 18, 21, 24, 15, 8},
    {8, 15, 18, 21, 18, 20, 30, 30, 30, 20, 18, 21, 18, 15, 8},
    {8, 10, 12, 14, 18, 20, 20, 20, 20, 20, 18, 14, 12, 10, 8},
    {8, 10, 12, 12, 14, 18, 18, 18, 18, 18, 14, 12, 12, 10, 8},
    {6, 12, 15, 18, 12, 14, 21, 21, 21, 14, 12, 18, 15, 12, 6},
    {6, 12, 16, 15, 12, 12, 18, 24, 18, 12, 12, 15, 16, 12, 6},
    {4, 9, 12, 12, 10, 10, 15, 15, 15, 10, 10, 12, 12, 9, 4},
    {4, 4, 6, 6, 8, 8, 8, 8, 8, 8, 8, 6, 6, 4, 4},
};

// Every destination pixel from the 2x2 block at its position (rows of
// `width` values out, the source read through its stride).
// `vectorRow(above, below, out)` takes the first columns of a row and returns
// where the blend goes on.
template <typename Out, typename Blend, typename VectorRow>
void ShiftBilinear(const uint8_t* source, int32_t width, int32_t stride, int32_t height, Out* destination,
                   Blend&& blend, VectorRow&& vectorRow)
{
    const ptrdiff_t rowStep = stride == 0 ? width : stride;
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* above = source + y * rowStep;
        const uint8_t* below = above + rowStep;
        Out* out = destination + size_t(y) * size_t(width);
        for (int32_t x = vectorRow(above, below, out); x < width; ++x)
            out[x] = blend(above[x], above[x + 1], below[x], below[x + 1]);
    }
}

// Four float blends at a time, with the scalar blend's operations in its
// order, so every bit agrees.
int32_t ShiftBilinearRowF32Sse2(const uint8_t* above, const uint8_t* below, int32_t width, float fx, float fy,
                                float* out)
{
    const __m128 weightX = _mm_set1_ps(fx), weightY = _mm_set1_ps(fy);
    const __m128i zero = _mm_setzero_si128();
    const auto widen = [&](const uint8_t* p) {
        int32_t word;
        std::memcpy(&word, p, sizeof(word));
        return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
    };
    const auto blendX = [&](const uint8_t* row, int32_t x) {
        const __m128i left = widen(row + x), right = widen(row + x + 1);
        return _mm_add_ps(_mm_cvtepi32_ps(left), _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(right, left)), weightX));
    };
    const auto four = [&](int32_t x) {
        const __m128 top = blendX(above, x), bottom = blendX(below, x);
        _mm_storeu_ps(out + x, _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), weightY)));
    };
    int32_t x = 0;
    for (; x + 4 <= width; x += 4)
        four(x);
    // The last columns as one more vector overlapping the previous one.
    if (x < width && width >= 4)
    {
        four(width - 4);
        x = width;
    }
    return x;
}

// Per cell of 5 x 5 of the 15 x 15 interior: the weighted sums of dx, dy,
// |dx| and |dy| (central differences), at sums[4 * cell].
void DescriptorCellSumsScalar(const uint8_t* patch17, int32_t* sums)
{
    for (int32_t y = 1; y <= 15; ++y)
        for (int32_t x = 1; x <= 15; ++x)
        {
            const uint8_t* p = patch17 + y * kPatchSize + x;
            const int32_t weight = kDescriptorWeights[y - 1][x - 1];
            const int32_t dx = weight * (p[1] - p[-1]);
            const int32_t dy = weight * (p[kPatchSize] - p[-kPatchSize]);
            int32_t* cell = sums + 4 * (((y - 1) / 5) * 3 + (x - 1) / 5);
            cell[0] += dx;
            cell[1] += dy;
            cell[2] += std::abs(dx);
            cell[3] += std::abs(dy);
        }
}

// The weights of each interior row split by cell: 16 lanes for columns 1 to
// 16, zero outside the cell (column 16 is outside every cell).
struct CellWeightRows
{
    alignas(16) int16_t lanes[15][3][16];
};

constexpr CellWeightRows MakeCellWeightRows()
{
    CellWeightRows rows{};
    for (int32_t y = 0; y < 15; ++y)
        for (int32_t x = 0; x < 15; ++x)
            rows.lanes[y][x / 5][x] = kDescriptorWeights[y][x];
    return rows;
}

constexpr CellWeightRows kCellWeightRows = MakeCellWeightRows();

// The same sums 16 columns a row: the weight times a difference summed in
// pairs by the multiply-add, |weight d| as weight |d| since the weights are
// positive. Whole numbers throughout, so the sums equal the scalar ones.
void DescriptorCellSumsSse2(const uint8_t* patch17, int32_t* sums)
{
    const __m128i zero = _mm_setzero_si128();
    const auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const auto magnitude = [&](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(zero, v)); };
    const auto total = [](__m128i v) {
        v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
        v = _mm_add_epi32(v, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(v);
    };
    for (int32_t band = 0; band < 3; ++band)
    {
        __m128i cell[3][4];
        for (auto& quantities : cell)
            for (__m128i& q : quantities)
                q = zero;
        for (int32_t y = 1 + 5 * band; y <= 5 + 5 * band; ++y)
        {
            // Columns 1 to 16: every read stays inside the 17 x 17 patch.
            const uint8_t* p = patch17 + y * kPatchSize + 1;
            const __m128i left = load(p - 1), right = load(p + 1);
            const __m128i above = load(p - kPatchSize), below = load(p + kPatchSize);
            const __m128i d[4] = {_mm_sub_epi16(_mm_unpacklo_epi8(right, zero), _mm_unpacklo_epi8(left, zero)),
                                  _mm_sub_epi16(_mm_unpackhi_epi8(right, zero), _mm_unpackhi_epi8(left, zero)),
                                  _mm_sub_epi16(_mm_unpacklo_epi8(below, zero), _mm_unpacklo_epi8(above, zero)),
                                  _mm_sub_epi16(_mm_unpackhi_epi8(below, zero), _mm_unpackhi_epi8(above, zero))};
            const __m128i rows[4][2] = {{d[0], d[1]}, {d[2], d[3]}, {magnitude(d[0]), magnitude(d[1])},
                                        {magnitude(d[2]), magnitude(d[3])}};
            for (int32_t c = 0; c < 3; ++c)
            {
                const int16_t* weights = kCellWeightRows.lanes[y - 1][c];
                const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(weights));
                const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(weights + 8));
                for (int32_t q = 0; q < 4; ++q)
                    cell[c][q] = _mm_add_epi32(cell[c][q], _mm_add_epi32(_mm_madd_epi16(rows[q][0], low),
                                                                          _mm_madd_epi16(rows[q][1], high)));
            }
        }
        for (int32_t c = 0; c < 3; ++c)
            for (int32_t q = 0; q < 4; ++q)
                sums[4 * (3 * band + c) + q] = total(cell[c][q]);
    }
}

} // namespace

void RotatedPatch17x17U8(const uint8_t* patch25, uint8_t* patch17, int32_t angle)
{
    const int32_t turn = ((angle % 1024) + 1024) % 1024;
    const RotationStep step = RotationTable256()[((turn + 2) >> 2) & 255];
    const int32_t c = step.cosine, s = step.sine;
    if (ActiveKernelIsa() >= KernelIsa::Avx2)
    {
        RotatedPatch17x17Avx2(patch25, patch17, c, s);
        return;
    }
    constexpr int32_t half = kPatchSize / 2;
    // Source offsets from the centre in Q14, stepped per column and per row.
    int32_t rowX = -c * half + s * half;
    int32_t rowY = -s * half - c * half;
    for (int32_t v = 0; v < kPatchSize; ++v, rowX -= s, rowY += c)
    {
        int32_t x = rowX, y = rowY;
        for (int32_t u = 0; u < kPatchSize; ++u, x += c, y += s)
        {
            const int32_t qx = x * 4, qy = y * 4; // Q14 to Q16
            const int32_t fx = qx & 0xFFFF, fy = qy & 0xFFFF;
            const uint8_t* p = patch25 + (kSourceCentre + (qy >> 16)) * kSourceSize + kSourceCentre + (qx >> 16);
            const int32_t top = p[0] + (((p[1] - p[0]) * fx) >> 16);
            const int32_t bottom = p[kSourceSize] + (((p[kSourceSize + 1] - p[kSourceSize]) * fx) >> 16);
            patch17[v * kPatchSize + u] = uint8_t(top + (((bottom - top) * fy) >> 16));
        }
    }
}

int32_t PatchDescriptor36(const uint8_t* patch17, int8_t* descriptor, int32_t* squaredLength)
{
    int32_t sums[kDescriptorValues] = {};
    if (ActiveKernelIsa() != KernelIsa::Scalar)
        DescriptorCellSumsSse2(patch17, sums);
    else
        DescriptorCellSumsScalar(patch17, sums);
    // Strong patches reach squared sums beyond 32 bits: keep them in 64.
    uint64_t energy = 0;
    for (int32_t& v : sums)
    {
        v >>= 3;
        energy += uint64_t(int64_t(v) * v);
    }
    if (energy == 0)
        return -1;
    int32_t limit = int32_t((uint64_t(20) * IntegerSqrt64(energy)) >> 7);
    if (limit < 1)
        limit = 1;
    bool clipped = false;
    int32_t largest = 0;
    for (int32_t& v : sums)
    {
        if (v > limit || v < -limit)
        {
            v = v > limit ? limit : -limit;
            clipped = true;
        }
        largest = std::max(largest, std::abs(v));
    }
    const float scale = clipped ? 127.0f / float(limit) : (largest != 0 ? 127.0f / float(largest) : 127.0f);
    int32_t length = 0;
    for (int32_t i = 0; i < kDescriptorValues; ++i)
    {
        const int8_t value = int8_t(int32_t(scale * float(sums[i])));
        descriptor[i] = value;
        length += int32_t(value) * value;
    }
    *squaredLength = length;
    return 0;
}

void ShiftBilinearU8(const uint8_t* source, int32_t width, int32_t stride, int32_t height, int32_t fx, int32_t fy,
                     uint8_t* destination)
{
    // Weights in 1/128; each interpolation is taken to 8 bits.
    ShiftBilinear(source, width, stride, height, destination, [fx, fy](int32_t p00, int32_t p01, int32_t p10, int32_t p11) {
        const int32_t top = uint8_t(p00 + (((p01 - p00) * fx) >> 7));
        const int32_t bottom = uint8_t(p10 + (((p11 - p10) * fx) >> 7));
        return uint8_t(top + (((bottom - top) * fy) >> 7));
    }, [](const uint8_t*, const uint8_t*, uint8_t*) { return 0; });
}

void ShiftBilinearF32(const uint8_t* source, int32_t width, int32_t stride, int32_t height, float fx, float fy,
                      float* destination)
{
    const bool vector = ActiveKernelIsa() != KernelIsa::Scalar;
    ShiftBilinear(source, width, stride, height, destination, [fx, fy](int32_t p00, int32_t p01, int32_t p10, int32_t p11) {
        const float top = float(p00) + float(p01 - p00) * fx;
        const float bottom = float(p10) + float(p11 - p10) * fx;
        return top + (bottom - top) * fy;
    }, [&](const uint8_t* above, const uint8_t* below, float* out) {
        return vector ? ShiftBilinearRowF32Sse2(above, below, width, fx, fy, out) : 0;
    });
}

} // namespace ZEDI::Kit
