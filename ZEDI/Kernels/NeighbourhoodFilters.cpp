#include "ZEDI/Kernels/NeighbourhoodFilters.h"

#include "ZEDI/Kernels/KernelIsa.h"
#include "ZEDI/Kernels/NeighbourhoodFilterForms.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ZEDI::Kit
{

namespace
{

constexpr int32_t kCopiedMargin = 8;

// One output whose window lies inside the samples; the 32-bit accumulation
// wraps like the vector lanes do.
int16_t FilterSample(const int16_t* kernel, int32_t taps, const int16_t* in, int32_t k)
{
    const int32_t half = taps / 2;
    uint32_t acc = 0;
    for (int32_t t = 0; t < taps; ++t)
        acc += static_cast<uint32_t>(static_cast<int32_t>(kernel[t]) * in[k - half + t]);
    return static_cast<int16_t>(((static_cast<int32_t>(acc) >> 14) + 1) >> 1);
}

// Output k of a pass over n samples: the head and tail are copied.
int16_t PassSample(const int16_t* kernel, int32_t taps, const int16_t* in, int32_t n, int32_t k)
{
    return k < kCopiedMargin || k >= n - kCopiedMargin ? in[k] : FilterSample(kernel, taps, in, k);
}

using FlatPassBody = int32_t (*)(const SeparableTapPairs&, const int16_t*, int32_t, int32_t, int16_t*);

// One pass over a flat sequence of n samples into a contiguous output; a
// vector body, when given, takes what it can of the middle.
void FilterFlat(const int16_t* kernel, int32_t taps, const int16_t* in, int32_t n, int16_t* out, FlatPassBody body)
{
    int32_t k = 0;
    for (; k < n && k < kCopiedMargin; ++k)
        out[k] = in[k];
    if (body != nullptr)
        k = body(PackSeparableTaps(kernel, taps), in, k, n - kCopiedMargin, out);
    for (; k < n - kCopiedMargin; ++k)
        out[k] = FilterSample(kernel, taps, in, k);
    for (; k < n; ++k)
        out[k] = in[k];
}

void SeparableFilterScalar(const int16_t* kernel, int32_t taps, const int16_t* src, int32_t width, int32_t height,
                           int16_t* temp, int16_t* dst)
{
    const size_t n = static_cast<size_t>(width) * height;
    std::vector<int16_t> line(n);
    FilterFlat(kernel, taps, src, static_cast<int32_t>(n), line.data(), nullptr);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            temp[static_cast<size_t>(x) * height + y] = line[static_cast<size_t>(y) * width + x];
    FilterFlat(kernel, taps, temp, static_cast<int32_t>(n), line.data(), nullptr);
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y)
            dst[static_cast<size_t>(y) * width + x] = line[static_cast<size_t>(x) * height + y];
}

// Same result without the line buffer: the first pass goes through dst on
// its way into temp, and the second pass filters groups of temp's columns
// and transposes them back in registers.
void SeparableFilterVector(const int16_t* kernel, int32_t taps, const int16_t* src, int32_t width, int32_t height,
                           int16_t* temp, int16_t* dst, bool avx2)
{
    const int32_t n = static_cast<int32_t>(static_cast<size_t>(width) * height);
    FilterFlat(kernel, taps, src, n, dst, avx2 ? SeparableFlatPassAvx2 : SeparableFlatPassSse2);
    TransposeS16Sse2(dst, width, height, temp);

    const SeparableTapPairs pairs = PackSeparableTaps(kernel, taps);
    const auto columns = avx2 ? SeparableTransposedColumnsAvx2 : SeparableTransposedColumnsSse2;
    const auto scalarRows = [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                dst[static_cast<size_t>(y) * width + x] = PassSample(kernel, taps, temp, n, x * height + y);
    };
    const int32_t fullColumns = width - width % 8;
    for (int32_t x0 = 0; x0 < fullColumns; x0 += 8)
    {
        // Rows whose windows stay clear of the copied head and tail in all eight columns.
        const int32_t first = std::clamp(kCopiedMargin - x0 * height, 0, height);
        const int32_t end = std::clamp(n - kCopiedMargin - (x0 + 7) * height, first, height);
        const int32_t done = columns(pairs, temp, width, height, x0, first, end, dst);
        scalarRows(x0, x0 + 8, 0, first);
        scalarRows(x0, x0 + 8, done, height);
    }
    scalarRows(fullColumns, width, 0, height);
}

} // namespace

void SeparableFilterS16(const int16_t* kernel, int32_t taps, const int16_t* src, int32_t width, int32_t height,
                        int16_t* temp, int16_t* dst)
{
    if (src == nullptr || temp == nullptr || dst == nullptr || width <= 0 || height <= 0)
        return;
    const KernelIsa isa = ActiveKernelIsa();
    // The vector form stages the first pass in dst, so dst must be a buffer of its own.
    if (isa == KernelIsa::Scalar || !SeparableVectorTaps(taps) || dst == src || dst == temp)
        SeparableFilterScalar(kernel, taps, src, width, height, temp, dst);
    else
        SeparableFilterVector(kernel, taps, src, width, height, temp, dst, isa >= KernelIsa::Avx2);
}

void SeparableFilter9S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 9, src, width, height, temp, dst);
}

void SeparableFilter11S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 11, src, width, height, temp, dst);
}

void SeparableFilter13S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 13, src, width, height, temp, dst);
}

void SeparableFilter15S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 15, src, width, height, temp, dst);
}

void SeparableFilter17S16(const int16_t* kernel, const int16_t* src, int32_t width, int32_t height, int16_t* temp, int16_t* dst)
{
    SeparableFilterS16(kernel, 17, src, width, height, temp, dst);
}

void Convolve3x3U8(const int8_t* kernel, const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    const int32_t k[9] = {kernel[0], kernel[1], kernel[2], kernel[3], kernel[4], kernel[5], kernel[6], kernel[7], kernel[8]};
    const KernelIsa isa = ActiveKernelIsa();
    for (int32_t y = 1; y < height - 1; ++y)
    {
        const uint8_t* r0 = src + static_cast<size_t>(y - 1) * width;
        const uint8_t* r1 = r0 + width;
        const uint8_t* r2 = r1 + width;
        uint8_t* out = dst + static_cast<size_t>(y) * width;
        const uint8_t* const rows[3] = {r0, r1, r2};
        int32_t x = 1;
        if (isa >= KernelIsa::Avx2)
            x = Convolve3x3RowAvx2(k, rows, width, x, out);
        if (isa != KernelIsa::Scalar)
            x = Convolve3x3RowSse2(k, rows, width, x, out);
        for (; x < width - 1; ++x)
        {
            const int32_t s = k[0] * r0[x - 1] + k[1] * r0[x] + k[2] * r0[x + 1] + k[3] * r1[x - 1] + k[4] * r1[x] +
                              k[5] * r1[x + 1] + k[6] * r2[x - 1] + k[7] * r2[x] + k[8] * r2[x + 1];
            out[x] = static_cast<uint8_t>(s < 0 ? 0 : (s > 4095 ? 255 : s >> 4));
        }
    }
}

namespace
{

template <typename Pick>
void Morphology3x3(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst, Pick pick)
{
    for (int32_t y = 1; y < height - 1; ++y)
    {
        for (int32_t x = 1; x < width - 1; ++x)
        {
            uint8_t v = src[static_cast<size_t>(y) * width + x];
            for (int32_t i = -1; i <= 1; ++i)
                for (int32_t j = -1; j <= 1; ++j)
                    v = pick(v, src[static_cast<size_t>(y + i) * width + (x + j)]);
            dst[static_cast<size_t>(y) * width + x] = v;
        }
    }
}

uint8_t PickByte(uint8_t a, uint8_t b, bool maximum)
{
    return maximum ? std::max(a, b) : std::min(a, b);
}

// The pick, pixel by pixel, over count lines spacing bytes apart from first.
void PickLines(KernelIsa isa, const uint8_t* first, size_t spacing, int32_t count, int32_t width, bool maximum,
               uint8_t* out)
{
    int32_t x = isa >= KernelIsa::Avx512 ? PickLinesAvx512(first, spacing, count, width, maximum, out) : 0;
    if (isa >= KernelIsa::Avx2)
        x += PickLinesAvx2(first + x, spacing, count, width - x, maximum, out + x);
    if (isa >= KernelIsa::Sse2)
        x += PickLinesSse2(first + x, spacing, count, width - x, maximum, out + x);
    for (; x < width; ++x)
    {
        uint8_t picked = first[x];
        for (int32_t i = 1; i < count; ++i)
            picked = PickByte(picked, first[size_t(i) * spacing + size_t(x)], maximum);
        out[x] = picked;
    }
}

} // namespace

void Dilate3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    Morphology3x3(src, width, height, dst, [](uint8_t a, uint8_t b) { return std::max(a, b); });
}

void Erode3x3U8(const uint8_t* src, int32_t width, int32_t height, uint8_t* dst)
{
    Morphology3x3(src, width, height, dst, [](uint8_t a, uint8_t b) { return std::min(a, b); });
}

size_t CloseSquareScratchSize(int32_t width, int32_t radius)
{
    return size_t(4 * radius + 3) * size_t(width) + size_t(2 * radius);
}

// One pass down the image: each row of the square's maxima, across the rows
// and then along, goes to a ring of 2 radius + 1 rows, from which the minima
// of the row radius rows above it are taken the same way. The ring is written twice over, so that any 2 radius
// + 1 rows in turn lie one after another; it stays in the first-level cache
// where passes over whole images did not. The picks across rows go to a row
// padded with copies of its end pixels, which clamp the windows along it as
// the image's border does.
void CloseSquareU8(const uint8_t* src, int32_t width, int32_t height, int32_t radius, uint8_t* scratch, uint8_t* dst)
{
    if (width <= 0 || height <= 0)
        return;
    const KernelIsa isa = ActiveKernelIsa();
    const int32_t ringRows = 2 * radius + 1;
    const size_t stride = size_t(width);
    uint8_t* ring = scratch;
    // The AVX-512 form picks each row across and along at once, the ring's
    // rows named one by one rather than twice over.
    if (isa >= KernelIsa::Avx512 && radius >= 1 && radius <= kMostSquareRowRadius)
    {
        const uint8_t* lines[2 * kMostSquareRowRadius + 1];
        const auto pickSquare = [&](const uint8_t* rows, int32_t y, bool maximum, auto rowOf, uint8_t* out) {
            const int32_t first = std::max(y - radius, 0);
            const int32_t count = std::min(y + radius, height - 1) - first + 1;
            for (int32_t k = 0; k < count; ++k)
                lines[k] = rows + rowOf(first + k) * stride;
            PickSquareRowAvx512(lines, count, width, radius, maximum, out);
        };
        const auto imageRow = [](int32_t y) { return size_t(y); };
        const auto ringSlot = [&](int32_t y) { return size_t(y % ringRows); };
        for (int32_t t = 0; t < height + radius; ++t)
        {
            if (t < height)
                pickSquare(src, t, true, imageRow, ring + ringSlot(t) * stride);
            const int32_t y = t - radius;
            if (y >= 0)
                pickSquare(ring, y, false, ringSlot, dst + size_t(y) * stride);
        }
        return;
    }
    uint8_t* padded = scratch + 2 * size_t(ringRows) * stride;
    uint8_t* across = padded + radius;
    // The pick over the rows within radius of y, clamped at the image's borders.
    const auto pickAcross = [&](const uint8_t* rows, int32_t y, bool maximum, auto slotOf) {
        const int32_t first = std::max(y - radius, 0);
        const int32_t count = std::min(y + radius, height - 1) - first + 1;
        PickLines(isa, rows + slotOf(first) * stride, stride, count, width, maximum, across);
        // Both ends in one loop of a few bytes, which a call to fill each
        // would cost more than.
        const uint8_t firstPick = across[0];
        const uint8_t lastPick = across[width - 1];
        for (int32_t k = 1; k <= radius; ++k)
        {
            across[-k] = firstPick;
            across[width - 1 + k] = lastPick;
        }
    };
    const auto imageRow = [](int32_t y) { return size_t(y); };
    const auto ringSlot = [&](int32_t y) { return size_t(y % ringRows); };
    for (int32_t t = 0; t < height + radius; ++t) {
        if (t < height) {
            uint8_t* slot = ring + ringSlot(t) * stride;
            pickAcross(src, t, true, imageRow);
            PickLines(isa, padded, 1, ringRows, width, true, slot);
            std::copy(slot, slot + width, slot + size_t(ringRows) * stride);
        }
        const int32_t y = t - radius;
        if (y >= 0) {
            pickAcross(ring, y, false, ringSlot);
            PickLines(isa, padded, 1, ringRows, width, false, dst + size_t(y) * stride);
        }
    }
}

namespace
{

// MarkDarkerThanReference, with the blocks that may hold the darker pixel of
// a pair flagged when halfDarkBlocks is given; the scalar rest flags its
// blocks all.
void MarkDarkerThanReferenceFlagging(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                                     int32_t shareSixths, uint8_t* out, uint8_t* halfDarkBlocks)
{
    const uint8_t* __restrict g = grey;
    const uint8_t* __restrict r = reference;
    uint8_t* __restrict o = out;
    const KernelIsa isa = shareSixths >= 0 && shareSixths <= 128 ? ActiveKernelIsa() : KernelIsa::Scalar;
    // Each form starts at a multiple of its step, which the narrower ones divide.
    size_t i = isa >= KernelIsa::Avx512
                   ? MarkDarkerThanReferenceAvx512(grey, reference, count, offset, shareSixths, out, halfDarkBlocks)
                   : 0;
    if (isa >= KernelIsa::Avx2)
        i += MarkDarkerThanReferenceAvx2(grey + i, reference + i, count - i, offset, shareSixths, out + i,
                                         halfDarkBlocks == nullptr ? nullptr : halfDarkBlocks + i / kHalfDarkBlock);
    if (isa >= KernelIsa::Sse2)
        i += MarkDarkerThanReferenceSse2(grey + i, reference + i, count - i, offset, shareSixths, out + i,
                                         halfDarkBlocks == nullptr ? nullptr : halfDarkBlocks + i / kHalfDarkBlock);
    if (halfDarkBlocks != nullptr)
        std::fill(halfDarkBlocks + i / kHalfDarkBlock, halfDarkBlocks + DarkPairsScratchSize(count), uint8_t(255));
    for (; i < count; ++i) {
        const int32_t depth = int32_t(r[i]) - int32_t(g[i]);
        o[i] = depth >= offset && 6 * depth >= shareSixths * int32_t(r[i]) ? 0 : 255;
    }
}

// The darkness a pixel shares with a neighbour: how far it lies below its
// reference when that is at least the offset but short of the share that
// marks it alone, where that share is more than twice the offset; 0
// otherwise. Where it is less, two pixels each at the offset reach it, and
// pairs would keep the noise of dark ground.
struct SplitDarkness
{
    int32_t offset;
    int32_t shareSixths;

    int32_t operator()(int32_t grey, int32_t reference) const
    {
        const int32_t depth = reference - grey;
        const bool alone = depth >= offset && 6 * depth >= shareSixths * reference;
        return !alone && depth >= offset && shareSixths * reference > 12 * offset ? depth : 0;
    }

    // Whether a neighbour's reference lies more than the share above a
    // pixel's own: the pixel lies at the foot of a step in the reference.
    bool Steep(int32_t reference, int32_t neighbourReference) const
    {
        return 6 * (neighbourReference - reference) > shareSixths * reference;
    }

    bool Together(int32_t depthA, int32_t referenceA, int32_t depthB, int32_t referenceB) const
    {
        return depthA > 0 && depthB > 0 && 6 * (depthA + depthB) >= shareSixths * std::max(referenceA, referenceB);
    }
};

} // namespace

void MarkDarkerThanReference(const uint8_t* grey, const uint8_t* reference, size_t count, int32_t offset,
                             int32_t shareSixths, uint8_t* out)
{
    MarkDarkerThanReferenceFlagging(grey, reference, count, offset, shareSixths, out, nullptr);
}

size_t DarkPairsScratchSize(size_t count)
{
    return (count + kHalfDarkBlock - 1) / kHalfDarkBlock;
}

namespace
{

// The pixels of a step of the vector form of the given level, a block where
// there is none.
size_t StepOfForm(KernelIsa isa)
{
    return isa >= KernelIsa::Avx512 ? 64 : isa >= KernelIsa::Avx2 ? 32 : isa >= KernelIsa::Sse2 ? 16 : kHalfDarkBlock;
}

// Calls vector(first) for each step of step pixels that holds a block flagged
// in flags (those of DarkPairsScratchSize(count)) and whose rows within reach
// lie inside the image, when vectors are to be used, and pixel(i) for each
// pixel of the other flagged blocks. A step that reaches past its row's ends
// goes to the vector form moved inward, and the few pixels it then leaves
// out one by one: the pixel form costs many times the vector's, and every
// row holds such a step. Both forms mark pixels by the picture alone, so a
// pixel taken twice or outside the flagged blocks gets the same mark.
template <typename Vector, typename Pixel>
void VisitFlaggedSteps(const uint8_t* flags, size_t count, size_t stride, size_t step, size_t reach, bool vectors,
                       Vector&& vector, Pixel&& pixel)
{
    const size_t blocks = DarkPairsScratchSize(count);
    for (size_t block = 0; block < blocks; ++block)
    {
        // Eight flags a test while none is set, most of a frame.
        uint64_t eight = 0;
        while (block + 8 <= blocks && (std::memcpy(&eight, flags + block, 8), eight == 0))
            block += 8;
        if (block == blocks || flags[block] == 0)
            continue;
        const size_t first = block * kHalfDarkBlock - block * kHalfDarkBlock % step;
        const size_t x = first % stride;
        if (vectors && first >= reach * stride && first + reach * stride + step <= count &&
            step + 2 * reach <= stride)
        {
            const size_t start = first - x + std::clamp(x, reach, stride - reach - step);
            vector(start);
            for (size_t i = first; i < start; ++i)
                pixel(i);
            for (size_t i = start + step; i < first + step; ++i)
                pixel(i);
            block = (first + step) / kHalfDarkBlock - 1;
            continue;
        }
        for (size_t i = block * kHalfDarkBlock; i < std::min(count, (block + 1) * kHalfDarkBlock); ++i)
            pixel(i);
    }
}

} // namespace

// The darker pixel of a pair lies below its reference by at least half the
// share, so the pairs are sought from the steps the single-pixel pass flags
// for such pixels only; each pair found marks both of its pixels. A step
// whose pixels within two along rows and columns all lie inside the image
// goes to the vector form, the others pixel by pixel.
void MarkDarkerThanReferenceWithPairs(const uint8_t* grey, const uint8_t* reference, int32_t width, int32_t height,
                                      int32_t offset, int32_t shareSixths, uint8_t* scratch, uint8_t* out)
{
    if (width <= 0 || height <= 0)
        return;
    const size_t count = size_t(width) * size_t(height);
    MarkDarkerThanReferenceFlagging(grey, reference, count, offset, shareSixths, out, scratch);
    const KernelIsa isa = shareSixths >= 0 && shareSixths <= 128 ? ActiveKernelIsa() : KernelIsa::Scalar;
    const size_t step = StepOfForm(isa);
    const SplitDarkness split{offset, shareSixths};
    const size_t stride = size_t(width);
    // The darkness pixel p shares, none at the foot of a step in the
    // reference towards a neighbour inside the image.
    const auto shared = [&](size_t p) {
        const int32_t depth = split(grey[p], reference[p]);
        const size_t column = p % stride;
        const auto steep = [&](bool inside, size_t n) { return inside && split.Steep(reference[p], reference[n]); };
        const bool foot = depth > 0 && (steep(column > 0, p - 1) || steep(column + 1 < stride, p + 1) ||
                                        steep(p >= stride, p - stride) || steep(p + stride < count, p + stride));
        return foot ? 0 : depth;
    };
    const auto vector = [&](size_t first) {
        (isa >= KernelIsa::Avx512 ? MarkDarkPairsOfStepAvx512
         : isa >= KernelIsa::Avx2 ? MarkDarkPairsOfStepAvx2
                                  : MarkDarkPairsOfStepSse2)(grey, reference, stride, first, offset, shareSixths, out);
    };
    const auto pixel = [&](size_t i) {
        const int32_t depth = shared(i);
        if (depth == 0)
            return;
        const size_t column = i % stride;
        // Pixels outside the image count as light.
        const auto light = [&](bool inside, size_t k) {
            return !inside || int32_t(reference[k]) - int32_t(grey[k]) < offset;
        };
        const auto pair = [&](bool inside, size_t j, bool behindLight, bool beyondLight) {
            if (inside && behindLight && beyondLight && split.Together(depth, reference[i], shared(j), reference[j]))
                out[i] = out[j] = 0;
        };
        pair(column > 0, i - 1, light(column + 1 < stride, i + 1), light(column >= 2, i - 2));
        pair(column + 1 < stride, i + 1, light(column > 0, i - 1), light(column + 2 < stride, i + 2));
        pair(i >= stride, i - stride, light(i + stride < count, i + stride), light(i >= 2 * stride, i - 2 * stride));
        pair(i + stride < count, i + stride, light(i >= stride, i - stride),
             light(i + 2 * stride < count, i + 2 * stride));
    };
    VisitFlaggedSteps(scratch, count, stride, step, 2, isa >= KernelIsa::Sse2, vector, pixel);
}

namespace
{

// Whether pixel g, with the brightest of the two pixels beyond it each way
// along a line (minus, plus) and the darkest of the two beyond those, is a
// line beside a narrow band, as MarkLinesBesideNarrowBands tells.
bool LineBesideBand(int32_t g, int32_t minus, int32_t plus, int32_t groundMinus, int32_t groundPlus, int32_t offset,
                    int32_t shareSixths)
{
    const bool bandOnMinus = minus < plus;
    const int32_t band = bandOnMinus ? minus : plus;
    const int32_t brighter = bandOnMinus ? plus : minus;
    const int32_t ground = bandOnMinus ? groundMinus : groundPlus;
    return band - g >= offset && g - ground >= offset && 6 * (g - ground) >= 2 * shareSixths * g &&
           6 * (brighter - g) >= shareSixths * brighter;
}

} // namespace

// Such pixels are half dark, so they are sought in the steps the
// single-pixel pass flagged for half-dark pixels, as the pairs are: those
// cover half of a shadowed frame, so a step whose pixels within four along
// rows and columns lie inside the image goes to the vector form.
void MarkLinesBesideNarrowBands(const uint8_t* grey, const uint8_t* reference, int32_t width, int32_t height,
                                int32_t offset, int32_t shareSixths, const uint8_t* scratch, uint8_t* out)
{
    if (width <= 0 || height <= 0)
        return;
    constexpr size_t reach = 4;
    const size_t count = size_t(width) * size_t(height);
    const size_t stride = size_t(width);
    const KernelIsa isa =
        offset >= 1 && offset <= 255 && shareSixths >= 0 && shareSixths <= 64 ? ActiveKernelIsa() : KernelIsa::Scalar;
    const size_t step = StepOfForm(isa);
    const ptrdiff_t s = ptrdiff_t(stride);
    const auto vector = [&](size_t first) {
        (isa >= KernelIsa::Avx512 ? MarkLinesBesideNarrowBandsOfStepAvx512
         : isa >= KernelIsa::Avx2 ? MarkLinesBesideNarrowBandsOfStepAvx2
                                  : MarkLinesBesideNarrowBandsOfStepSse2)(grey, reference, stride, first, offset,
                                                                          shareSixths, out);
    };
    const auto pixel = [&](size_t i) {
        const size_t column = i % stride;
        const size_t row = i / stride;
        if (column < reach || column + reach >= stride || row < reach || row + reach >= size_t(height))
            return;
        const uint8_t* g = grey + i;
        const int32_t here = g[0];
        const int32_t depth = int32_t(reference[i]) - here;
        const bool halfDark = depth >= offset && 12 * depth >= shareSixths * int32_t(reference[i]);
        if (halfDark && (LineBesideBand(here, std::max(g[-1], g[-2]), std::max(g[1], g[2]), std::min(g[-3], g[-4]),
                                        std::min(g[3], g[4]), offset, shareSixths) ||
                         LineBesideBand(here, std::max(g[-s], g[-2 * s]), std::max(g[s], g[2 * s]),
                                        std::min(g[-3 * s], g[-4 * s]), std::min(g[3 * s], g[4 * s]), offset,
                                        shareSixths)))
            out[i] = 0;
    };
    VisitFlaggedSteps(scratch, count, stride, step, reach, isa >= KernelIsa::Sse2, vector, pixel);
}

// A white pixel turns to ink below ink beside a pixel that is ink
// under white. A pixel the join turned to ink has ink above it, so reading
// it in place of the white it was sees no step either way: each row is
// joined in place, in any order and width of vector, to the same pixels.
void JoinDiagonalSteps(uint8_t* image, int32_t width, int32_t height)
{
    const KernelIsa isa = ActiveKernelIsa();
    const size_t stride = size_t(width);
    const auto pixelOr = [width](const uint8_t* row, int32_t x) { return x >= 0 && x < width ? row[x] : uint8_t(255); };
    for (int32_t y = 1; y < height; ++y)
    {
        const uint8_t* above = image + size_t(y - 1) * stride;
        uint8_t* here = image + size_t(y) * stride;
        const auto joinPixel = [&](int32_t x) {
            // White is 255 and ink 0, so a byte's complement is its ink.
            const int32_t stepLeft = ~pixelOr(here, x - 1) & pixelOr(above, x - 1);
            const int32_t stepRight = ~pixelOr(here, x + 1) & pixelOr(above, x + 1);
            here[x] = uint8_t(here[x] & ~(~above[x] & (stepLeft | stepRight)));
        };
        joinPixel(0);
        int32_t x = 1;
        if (isa >= KernelIsa::Avx2)
            x = JoinDiagonalStepsRowAvx2(above, here, width, x);
        if (isa >= KernelIsa::Sse2)
            x = JoinDiagonalStepsRowSse2(above, here, width, x);
        for (; x < width; ++x)
            joinPixel(x);
    }
}

} // namespace ZEDI::Kit
