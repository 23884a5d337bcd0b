#include "ZEDI/Kernels/Fast9.h"

#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Kernels/Fast9Forms.h"
#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Kernels/KernelIsa.h"
#include "ZEDI/Kernels/PatchSearch.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kMinimumBorder = 3;
constexpr uint32_t kListGrowth = 16;
constexpr size_t kStorageAlignment = 16;

// True when 9 contiguous bits (15 and 0 neighbours) of a 16-bit set are on.
inline bool HasArcOfNine(uint32_t hits)
{
    const uint32_t doubled = hits | (hits << 16);
    uint32_t runs = doubled & (doubled >> 1);
    runs &= runs >> 2;
    runs &= runs >> 4;
    runs &= doubled >> 8;
    return (runs & 0xFFFFu) != 0;
}

FastRowTestFn SelectRowTest()
{
    switch (ActiveKernelIsa())
    {
    case KernelIsa::Avx512:
    case KernelIsa::Avx2:
        return &FastRowTestAvx2;
    case KernelIsa::Sse2:
        return &FastRowTestSse2;
    case KernelIsa::Scalar:
        break;
    }
    return &FastRowTestScalar;
}

// Where a mask cell lies for an image pixel: shift < 0 multiplies the image
// coordinates by 2^-shift, shift > 0 divides them by 2^shift.
struct MaskView
{
    const uint8_t* bits = nullptr;
    int32_t rowBytes = 0;
    int32_t shift = 0;

    bool Excludes(int32_t x, int32_t y) const
    {
        const int32_t mx = shift < 0 ? x << -shift : x >> shift;
        const int32_t my = shift < 0 ? y << -shift : y >> shift;
        return (bits[size_t(my) * size_t(rowBytes) + size_t(mx >> 3)] >> (7 - (mx & 7))) & 1;
    }
};

// Raster scan of the pixels inside the border; `emit(x, y, score)` returns
// false to end the scan. Scores are only given (else 0) when `scored` is set,
// for thresholds of 0..254.
template <typename Emit>
void ScanCorners(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                 int32_t stride, const MaskView* mask, bool scored, Emit&& emit)
{
    if (border < kMinimumBorder)
        border = kMinimumBorder;
    if (stride == 0)
        stride = width;
    const FastCircleOffsets circle = MakeFastCircleOffsets(stride);
    const FastRowTestFn rowTest = SelectRowTest();
    const int32_t count = width - 2 * border;
    if (count <= 0)
        return;
    std::vector<uint64_t> corners(size_t(count + kFastCornerWordBits - 1) / kFastCornerWordBits);
    std::vector<uint8_t> scores(scored ? size_t(count) : 0);
    for (int32_t y = border; y < height - border; ++y)
    {
        const uint8_t* row = image + size_t(y) * size_t(stride) + border;
        rowTest(row, count, circle, threshold, corners.data(), scored ? scores.data() : nullptr);
        for (size_t w = 0; w < corners.size(); ++w)
            for (uint64_t bits = corners[w]; bits != 0; bits &= bits - 1)
            {
                const int32_t i = int32_t(w) * kFastCornerWordBits + __builtin_ctzll(bits);
                const int32_t x = border + i;
                if (mask && mask->Excludes(x, y))
                    continue;
                if (!emit(x, y, scored ? int32_t(scores[size_t(i)]) : 0))
                    return;
            }
    }
}

void ScoreDetected(const uint8_t* image, int32_t width, int32_t threshold, const uint32_t* points, int32_t* scores,
                   int32_t count, int32_t stride)
{
    if (stride == 0)
        stride = width;
    const FastCircleOffsets circle = MakeFastCircleOffsets(stride);
    for (int32_t i = 0; i < count; ++i)
        scores[i] = FastCornerScore(image + size_t(points[2 * i + 1]) * size_t(stride) + points[2 * i], circle,
                                    threshold);
}

bool ScoresWithTheScan(int32_t threshold)
{
    return threshold >= 0 && threshold <= 254;
}

// Corners into the caller's arrays; with `scores`, each corner's score too.
void DetectIntoArray(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                     uint32_t* points, int32_t* scores, int32_t capacity, int32_t* count, int32_t stride,
                     const MaskView* mask)
{
    int32_t found = 0;
    const bool scored = scores != nullptr && ScoresWithTheScan(threshold);
    if (capacity > 0)
        ScanCorners(image, width, height, threshold, border, stride, mask, scored,
                    [&](int32_t x, int32_t y, int32_t score) {
                        points[2 * found] = uint32_t(x);
                        points[2 * found + 1] = uint32_t(y);
                        if (scored)
                            scores[found] = score;
                        return ++found < capacity;
                    });
    *count = found;
    if (scores != nullptr && !scored)
        ScoreDetected(image, width, threshold, points, scores, found, stride);
}

void DetectMasked(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                  uint32_t* points, int32_t* scores, int32_t capacity, int32_t* count, int32_t stride,
                  const uint8_t* mask, int32_t maskWidth, int32_t maskHeight)
{
    *count = 0;
    const int32_t relation = ScaleStepBetween(maskWidth, maskHeight, width, height);
    if (relation == kScaleStepNone)
        return;
    const MaskView view{mask, (maskWidth + 7) / 8, relation};
    DetectIntoArray(image, width, height, threshold, border, points, scores, capacity, count, stride, &view);
}

// Replaces the storage by a block of `capacity` entries, keeping the first
// `keep` corners.
void ReplaceStorage(CornerList* list, uint32_t capacity, uint32_t keep)
{
    CornerPoint* storage =
        static_cast<CornerPoint*>(KitBufferAlloc(size_t(capacity) * sizeof(CornerPoint), kStorageAlignment));
    if (keep != 0)
        std::memcpy(storage, list->storage, size_t(keep) * sizeof(CornerPoint));
    if (list->storage)
        KitBufferFree(list->storage);
    list->storage = storage;
    list->capacity = capacity;
}

bool CanUseTableKernel(const uint8_t* image, int32_t width, const CornerList* list)
{
    return (reinterpret_cast<uintptr_t>(image) & 15u) == 0 &&
           (reinterpret_cast<uintptr_t>(list->storage) & 15u) == 0 && width <= 2048 && width % 8 == 0;
}

// Sizes the list for the table kernel: width * height / 9 entries at most.
uint32_t PrepareListForKernel(CornerList* list, int32_t width, int32_t height)
{
    const int32_t entries = int32_t(int64_t(width) * int64_t(height) / 9);
    const uint32_t n = entries > 0 ? uint32_t(entries) : 0u;
    if (list->capacity < n)
        ReplaceStorage(list, n, list->count);
    list->count = n;
    return n;
}

void ScanIntoList(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                  CornerList* list, int32_t stride, const MaskView* mask)
{
    ScanCorners(image, width, height, threshold, border, stride, mask, false, [&](int32_t x, int32_t y, int32_t) {
        if (list->count == list->capacity)
            ReplaceStorage(list, list->count + kListGrowth, list->count);
        list->storage[list->count++] = {x, y};
        return true;
    });
}

} // namespace

FastCircleOffsets MakeFastCircleOffsets(int32_t stride)
{
    return {{3 * stride, 3 * stride + 1, 2 * stride + 2, stride + 3, 3, 3 - stride, 2 - 2 * stride, 1 - 3 * stride,
             -3 * stride, -3 * stride - 1, -2 * stride - 2, -stride - 3, -3, stride - 3, 2 * stride - 2,
             3 * stride - 1}};
}

CornerList::~CornerList()
{
    if (storage)
        KitBufferFree(storage);
}

bool FastSegmentTest(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold)
{
    const int32_t high = int32_t(*centre) + threshold;
    const int32_t low = int32_t(*centre) - threshold;
    const int32_t* off = circle.offsets;
    // Compass points first: an arc of nine holds two neighbouring ones.
    const int32_t p0 = centre[off[0]], p4 = centre[off[4]], p8 = centre[off[8]], p12 = centre[off[12]];
    const uint32_t compassBright = uint32_t(p0 > high) | uint32_t(p4 > high) << 1 | uint32_t(p8 > high) << 2 |
                                   uint32_t(p12 > high) << 3;
    const uint32_t compassDark = uint32_t(p0 < low) | uint32_t(p4 < low) << 1 | uint32_t(p8 < low) << 2 |
                                 uint32_t(p12 < low) << 3;
    const auto neighbouringPair = [](uint32_t four) { return (four & ((four >> 1) | (four << 3))) != 0; };
    if (!neighbouringPair(compassBright) && !neighbouringPair(compassDark))
        return false;
    uint32_t bright = 0, dark = 0;
    for (int k = 0; k < 16; ++k)
    {
        const int32_t v = centre[off[k]];
        bright |= uint32_t(v > high) << k;
        dark |= uint32_t(v < low) << k;
    }
    return HasArcOfNine(bright) || HasArcOfNine(dark);
}

// The bisection over [threshold, 255] settles on the largest threshold b at
// which some arc of nine is strictly brighter than c + b or darker than
// c - b, that is (best arc minimum of the differences) - 1, capped at 254 and
// never below the starting threshold. That value is computed directly from
// the sixteen differences in one pass.
int32_t FastCornerScoreScalar(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold)
{
    const int32_t c = *centre;
    int32_t brighter[32], darker[32];
    for (int k = 0; k < 16; ++k)
    {
        const int32_t difference = int32_t(centre[circle.offsets[k]]) - c;
        brighter[k] = brighter[k + 16] = difference;
        darker[k] = darker[k + 16] = -difference;
    }
    // Minima over runs of 2, 4, 8 and 9 neighbours, computed in place.
    int32_t best = INT32_MIN;
    for (int32_t* d : {brighter, darker})
    {
        int32_t run2[24], run4[24], run8[16];
        for (int k = 0; k < 24; ++k)
            run2[k] = std::min(d[k], d[k + 1]);
        for (int k = 0; k < 21; ++k)
            run4[k] = std::min(run2[k], run2[k + 2]);
        for (int k = 0; k < 16; ++k)
        {
            run8[k] = std::min(run4[k], run4[k + 4]);
            best = std::max(best, std::min(run8[k], d[k + 8]));
        }
    }
    return std::max(threshold, std::min(254, best - 1));
}

int32_t FastCornerScore(const uint8_t* centre, const FastCircleOffsets& circle, int32_t threshold)
{
    return ActiveKernelIsa() == KernelIsa::Scalar ? FastCornerScoreScalar(centre, circle, threshold)
                                                  : FastCornerScoreSse2(centre, circle, threshold);
}

void FastRowTestScalar(const uint8_t* first, int32_t count, const FastCircleOffsets& circle, int32_t threshold,
                       uint64_t* corners, uint8_t* scores)
{
    for (int32_t w = 0; w < (count + kFastCornerWordBits - 1) / kFastCornerWordBits; ++w)
        corners[w] = 0;
    for (int32_t i = 0; i < count; ++i)
        if (FastSegmentTest(first + i, circle, threshold))
        {
            corners[i / kFastCornerWordBits] |= uint64_t(1) << (i % kFastCornerWordBits);
            if (scores != nullptr)
                scores[i] = uint8_t(FastCornerScoreScalar(first + i, circle, threshold));
        }
}

void FastDetectKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                      uint32_t* points, int32_t capacity, int32_t* count, int32_t stride)
{
    DetectIntoArray(image, width, height, threshold, border, points, nullptr, capacity, count, stride, nullptr);
}

void FastDetectMaskedKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                            uint32_t* points, int32_t capacity, int32_t* count, int32_t stride, const uint8_t* mask,
                            int32_t maskWidth, int32_t maskHeight)
{
    DetectMasked(image, width, height, threshold, border, points, nullptr, capacity, count, stride, mask, maskWidth,
                 maskHeight);
}

void FastDetectAndScoreKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold,
                              int32_t border, uint32_t* points, int32_t* scores, int32_t capacity, int32_t* count,
                              int32_t stride)
{
    DetectIntoArray(image, width, height, threshold, border, points, scores, capacity, count, stride, nullptr);
}

void FastDetectMaskedAndScoreKernel(const uint8_t* image, int32_t width, int32_t height, int32_t threshold,
                                    int32_t border, uint32_t* points, int32_t* scores, int32_t capacity,
                                    int32_t* count, int32_t stride, const uint8_t* mask, int32_t maskWidth,
                                    int32_t maskHeight)
{
    DetectMasked(image, width, height, threshold, border, points, scores, capacity, count, stride, mask, maskWidth,
                 maskHeight);
}

void FastDetectToList(const uint8_t* image, int32_t width, int32_t height, int32_t threshold, int32_t border,
                      CornerList* list, int32_t stride)
{
    if (!CanUseTableKernel(image, width, list))
    {
        ScanIntoList(image, width, height, threshold, border, list, stride, nullptr);
        return;
    }
    const uint32_t n = PrepareListForKernel(list, width, height);
    int32_t found = 0;
    KernelSlot(GetKernelDispatchTable().FastDetectKernel)(image, width, height, threshold, border,
                                                          reinterpret_cast<uint32_t*>(list->storage), int32_t(n),
                                                          &found, stride);
    list->count = uint32_t(found);
}

void FastDetectMaskedToList(const DetectionMask* mask, const uint8_t* image, int32_t width, int32_t height,
                            int32_t threshold, int32_t border, CornerList* list, int32_t stride)
{
    const int32_t relation = ScaleStepBetween(mask->width, mask->height, width, height);
    if (relation > 10)
        return;
    if (!CanUseTableKernel(image, width, list))
    {
        const MaskView view{mask->bits, mask->rowStride, relation};
        ScanIntoList(image, width, height, threshold, border, list, stride, &view);
        return;
    }
    const uint32_t n = PrepareListForKernel(list, width, height);
    int32_t found = 0;
    KernelSlot(GetKernelDispatchTable().FastDetectMaskedKernel)(
        image, width, height, threshold, border, reinterpret_cast<uint32_t*>(list->storage), int32_t(n), &found,
        stride, mask->bits, mask->width, mask->height);
    list->count = uint32_t(found);
}

ScoredCorner* FastScoreToRecords(const uint8_t* image, int32_t width, int32_t threshold, uint32_t count,
                                 const uint32_t* points, int32_t stride)
{
    ScoredCorner* records = static_cast<ScoredCorner*>(std::malloc(sizeof(ScoredCorner) * size_t(count)));
    if (stride == 0)
        stride = width;
    const FastCircleOffsets circle = MakeFastCircleOffsets(stride);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t x = points[2 * i];
        const uint32_t y = points[2 * i + 1];
        records[i] = {int16_t(x & 0xFFFF), int16_t(y & 0xFFFF),
                      int16_t(FastCornerScore(image + size_t(y) * size_t(stride) + x, circle, threshold))};
    }
    return records;
}

} // namespace ZEDI::Kit
