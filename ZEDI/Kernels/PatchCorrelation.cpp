#include "ZEDI/Kernels/PatchCorrelation.h"

#include "ZEDI/Kernels/ImageStatistics.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>

#include <emmintrin.h>

namespace ZEDI::Kit
{

namespace
{

// Tables are sized for the largest radius the check lets through (9), so
// radii 6 to 9 are searched in bounds rather than overrunning 19 x 19 tables.
constexpr int32_t kMaxRadius = 9;
constexpr int32_t kMaxSide = 2 * (kMaxRadius + 4) + 1;
constexpr int32_t kMapSide = 2 * kMaxRadius + 1;

struct SearchTables
{
    int32_t sums[kMaxSide * kMaxSide];
    int32_t squares[kMaxSide * kMaxSide];
    int32_t map[kMapSide * kMapSide];
    int32_t side;

    int32_t Box(const int32_t* t, int32_t i0, int32_t j0) const
    {
        return t[(j0 + 8) * side + i0 + 8] - t[j0 * side + i0 + 8] - t[(j0 + 8) * side + i0] + t[j0 * side + i0];
    }
};

// The template's rows widened to 16 bits, once per search.
struct TemplateRows
{
    __m128i rows[8];

    explicit TemplateRows(const uint8_t* templ)
    {
        for (int32_t r = 0; r < 8; ++r)
            rows[r] = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(templ + 8 * r)),
                                        _mm_setzero_si128());
    }

    // The sums of products with the count windows whose pixel (4, 4) lies at
    // (x + k, y): eight multiply-adds of eight pixel pairs per window.
    void CorrelateRow(const uint8_t* image, int32_t width, int32_t x, int32_t y, int32_t count, int32_t* out) const
    {
        const uint8_t* top = image + ptrdiff_t(y - 4) * width + (x - 4);
        const __m128i zero = _mm_setzero_si128();
        for (int32_t k = 0; k < count; ++k)
        {
            __m128i sum = zero;
            for (int32_t r = 0; r < 8; ++r)
            {
                const __m128i pixels =
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + r * width + k)), zero);
                sum = _mm_add_epi32(sum, _mm_madd_epi16(pixels, rows[r]));
            }
            sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(1, 0, 3, 2)));
            sum = _mm_add_epi32(sum, _mm_shuffle_epi32(sum, _MM_SHUFFLE(2, 3, 0, 1)));
            out[k] = _mm_cvtsi128_si32(sum);
        }
    }
};

int16_t RoundedScore(int32_t numerator, float windowVariance, float templateVariance)
{
    const float x = 128.0f * static_cast<float>(numerator) / std::sqrt(templateVariance * windowVariance);
    return static_cast<int16_t>(x > 0.0f ? static_cast<int32_t>(x + 0.5f) : static_cast<int32_t>(x - 0.5f));
}

int32_t NccSearch(const uint8_t* templ, const uint8_t* image, uint16_t width, uint16_t height, uint16_t centreX,
                  uint16_t centreY, int32_t r, bool disc, uint16_t* bestX, uint16_t* bestY, int32_t* score,
                  int32_t refine, float* offsetX, float* offsetY)
{
    *bestX = 0;
    *bestY = 0;
    *score = 0;
    if (r > kMaxRadius)
        return 1;
    const int32_t s = r + 4;
    if (!(s <= centreX && centreX < width - s && s <= centreY && centreY < height - s))
        return 2;

    SearchTables tables;
    tables.side = 2 * s + 1;
    WindowIntegralTables(image, width, 0, centreX - s, centreY - s, 2 * s, 2 * s, tables.sums, tables.squares);
    for (int32_t& cell : tables.map)
        cell = 0;

    uint16_t st = 0;
    int32_t qt = 0;
    PatchSumAndSquares8x8(templ, &st, &qt);
    float bestN2 = 1.0f;
    float bestVar = 1.0f;
    int32_t bestD = 0;
    bool accepted = false;
    const TemplateRows rows(templ);
    int32_t dots[kMapSide];

    for (int32_t dy = -r; dy <= r; ++dy)
    {
        int32_t h = r;
        if (disc && dy != 0)
        {
            int32_t dx = -r + 1;
            while (dx * dx + dy * dy > r * r)
                ++dx;
            h = -dx;
        }
        int32_t* mapRow = tables.map + (dy + r) * kMapSide;
        for (int32_t dx = -r; dx <= r; ++dx)
            if (std::abs(dx) > h)
                mapRow[dx + r] = -128;
        rows.CorrelateRow(image, width, centreX - h, centreY + dy, 2 * h + 1, dots);
        for (int32_t dx = -h; dx <= h; ++dx)
        {
            const int32_t sum = tables.Box(tables.sums, r + dx, r + dy);
            const int32_t squares = tables.Box(tables.squares, r + dx, r + dy);
            const int32_t d = dots[dx + h] - static_cast<int32_t>((static_cast<uint32_t>(st) * static_cast<uint32_t>(sum)) >> 6);
            if (d <= 0)
            {
                mapRow[dx + r] = 0;
                continue;
            }
            mapRow[dx + r] = d;
            const float n2 = static_cast<float>(d) * static_cast<float>(d);
            const float var = static_cast<float>(
                squares - static_cast<int32_t>((static_cast<uint32_t>(sum) * static_cast<uint32_t>(sum)) >> 6));
            if (!accepted || n2 * bestVar > bestN2 * var)
            {
                accepted = true;
                *bestX = static_cast<uint16_t>(centreX + dx);
                *bestY = static_cast<uint16_t>(centreY + dy);
                bestN2 = n2;
                bestVar = var;
                bestD = d;
            }
        }
    }
    // Decided by whether any candidate was accepted: a best numerator of
    // exactly 1 is still a match.
    if (!accepted)
        return 3;

    const float varT = static_cast<float>(qt - static_cast<int32_t>((static_cast<uint32_t>(st) * st) >> 6));
    const int16_t best = RoundedScore(bestD, bestVar, varT);
    *score = best;

    if (refine != 0)
    {
        *offsetX = 0.0f;
        *offsetY = 0.0f;
        const int32_t bx = *bestX - centreX;
        const int32_t by = *bestY - centreY;
        auto cellScore = [&](int32_t dx, int32_t dy) {
            const int32_t sum = tables.Box(tables.sums, r + dx, r + dy);
            const int32_t squares = tables.Box(tables.squares, r + dx, r + dy);
            const float var = static_cast<float>(
                squares - static_cast<int32_t>((static_cast<uint32_t>(sum) * static_cast<uint32_t>(sum)) >> 6));
            return RoundedScore(tables.map[(dy + r) * kMapSide + dx + r], var, varT);
        };
        auto cell = [&](int32_t dx, int32_t dy) { return tables.map[(dy + r) * kMapSide + dx + r]; };
        auto parabola = [&](int16_t before, int16_t after) {
            const int16_t den = static_cast<int16_t>(4 * best - 2 * (before + after));
            return den == 0 ? 0.0f : static_cast<float>(after - before) / static_cast<float>(den);
        };
        if (-r < bx && bx < r - 1 && cell(bx - 1, by) > 0 && cell(bx + 1, by) > 0)
            *offsetX = parabola(cellScore(bx - 1, by), cellScore(bx + 1, by));
        if (-r < by && by < r - 1 && cell(bx, by - 1) > 0 && cell(bx, by + 1) > 0)
            *offsetY = parabola(cellScore(bx, by - 1), cellScore(bx, by + 1));
    }
    return 0;
}

} // namespace

int32_t NccSearchDisc8x8(const uint8_t* templ, const uint8_t* image, uint16_t width, uint16_t height, uint16_t centreX,
                         uint16_t centreY, uint16_t radius, uint16_t* bestX, uint16_t* bestY, int32_t* score,
                         int32_t refine, float* offsetX, float* offsetY)
{
    return NccSearch(templ, image, width, height, centreX, centreY, radius, true, bestX, bestY, score, refine, offsetX,
                     offsetY);
}

int32_t NccSearchSquare8x8(const uint8_t* templ, const uint8_t* image, uint16_t width, uint16_t height,
                           uint16_t centreX, uint16_t centreY, uint16_t windowSize, uint16_t* bestX, uint16_t* bestY,
                           int32_t* score, int32_t refine, float* offsetX, float* offsetY)
{
    return NccSearch(templ, image, width, height, centreX, centreY, windowSize >> 1, false, bestX, bestY, score, refine,
                     offsetX, offsetY);
}

void SadMap8x8(const uint8_t* templ, const uint8_t* image, int32_t imageStride, int32_t width, int32_t height,
               int16_t* out)
{
    for (int32_t y = 0; y + 8 <= height; ++y)
    {
        for (int32_t x = 0; x + 8 <= width; ++x)
        {
            int32_t sad = 0;
            for (int32_t j = 0; j < 8; ++j)
                for (int32_t i = 0; i < 8; ++i)
                    sad += std::abs(templ[8 * j + i] - image[static_cast<size_t>(y + j) * imageStride + x + i]);
            out[static_cast<size_t>(y + 4) * width + x + 4] = static_cast<int16_t>(sad);
        }
    }
}

} // namespace ZEDI::Kit
