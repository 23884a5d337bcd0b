#include "ZEDI/Kernels/PointTracking.h"

#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Kernels/WindowSums.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ZEDI::Kit
{

// Sections: rounding and windows; patch differences; the single-level solver
// (one template for both pixel types); gradient strips; the pyramidal driver.

float RoundHalfDown(float x)
{
    const double f = std::floor(static_cast<double>(x));
    return static_cast<float>(static_cast<double>(x) - f > 0.5 ? f + 1.0 : f);
}

int32_t WindowStart(int32_t size)
{
    return -(size / 2) + ((size & 1) == 0 ? 1 : 0);
}

namespace
{

// Window-sized scratch: on the stack for windows up to 32 x 32, so the
// per-iteration samples allocate nothing; on the heap beyond. Not cleared.
template <typename T>
class WindowScratch
{
public:
    explicit WindowScratch(size_t n) : heap_(n > kInline ? n : 0), data_(n > kInline ? heap_.data() : inline_) {}
    WindowScratch(const WindowScratch&) = delete;
    WindowScratch& operator=(const WindowScratch&) = delete;

    T* data() { return data_; }
    T& operator[](size_t i) { return data_[i]; }

private:
    static constexpr size_t kInline = 32 * 32;
    T inline_[kInline];
    std::vector<T> heap_;
    T* data_;
};

// Top-left pixel of the window of a size around a rounded position.
const uint8_t* WindowOrigin(const uint8_t* pixels, int32_t stride, float x, float y, int32_t winW, int32_t winH)
{
    const int32_t left = static_cast<int32_t>(RoundHalfDown(x)) + WindowStart(winW);
    const int32_t top = static_cast<int32_t>(RoundHalfDown(y)) + WindowStart(winH);
    return pixels + static_cast<ptrdiff_t>(top) * stride + left;
}

// Window origin at floor(position) and the fraction left over, for resampling.
const uint8_t* FloorOrigin(const uint8_t* pixels, int32_t stride, float x, float y, int32_t winW, int32_t winH,
                           float& fx, float& fy)
{
    const float ix = std::floor(x), iy = std::floor(y);
    fx = x - ix;
    fy = y - iy;
    const int32_t left = static_cast<int32_t>(ix) + WindowStart(winW);
    const int32_t top = static_cast<int32_t>(iy) + WindowStart(winH);
    return pixels + static_cast<ptrdiff_t>(top) * stride + left;
}

// The window around an exact position, resampled bilinearly from floor(position).
void ResampleWindow(const uint8_t* pixels, int32_t stride, float x, float y, int32_t winW, int32_t winH, uint8_t* dst)
{
    float fx, fy;
    const uint8_t* origin = FloorOrigin(pixels, stride, x, y, winW, winH, fx, fy);
    KernelSlot(gKernelDispatchTable.ShiftBilinearU8)(origin, winW, stride, winH,
                                                     static_cast<int32_t>(RoundHalfDown(fx * 128.0f)),
                                                     static_cast<int32_t>(RoundHalfDown(fy * 128.0f)), dst);
}

void ResampleWindow(const uint8_t* pixels, int32_t stride, float x, float y, int32_t winW, int32_t winH, float* dst)
{
    float fx, fy;
    const uint8_t* origin = FloorOrigin(pixels, stride, x, y, winW, winH, fx, fy);
    KernelSlot(gKernelDispatchTable.ShiftBilinearF32)(origin, winW, stride, winH, fx, fy, dst);
}

} // namespace

void PatchDifferenceU8(const uint8_t* prevPixels, const uint8_t* currPixels, int32_t stride, int32_t height,
                       float prevX, float prevY, float currX, float currY, int32_t winW, int32_t winH, int8_t* out,
                       int32_t interpolate)
{
    const auto halfDiff = KernelSlot(gKernelDispatchTable.PatchHalfDiffU8);
    if (interpolate == 0)
    {
        halfDiff(WindowOrigin(prevPixels, stride, prevX, prevY, winW, winH),
                 WindowOrigin(currPixels, stride, currX, currY, winW, winH), winW, stride, winH, out);
        return;
    }
    const size_t n = static_cast<size_t>(winW) * winH;
    WindowScratch<uint8_t> a(n), b(n);
    ResampleWindow(prevPixels, stride, prevX, prevY, winW, winH, a.data());
    ResampleWindow(currPixels, stride, currX, currY, winW, winH, b.data());
    halfDiff(a.data(), b.data(), winW, 0, winH, out);
    (void)height;
}

void PatchDifferenceF32(const uint8_t* prevPixels, const uint8_t* currPixels, int32_t stride, int32_t height,
                        float prevX, float prevY, float currX, float currY, int32_t winW, int32_t winH, float* out,
                        int32_t interpolate)
{
    if (interpolate == 0)
    {
        KernelSlot(gKernelDispatchTable.PatchDiffU8ToF32)(WindowOrigin(prevPixels, stride, prevX, prevY, winW, winH),
                                                         WindowOrigin(currPixels, stride, currX, currY, winW, winH),
                                                         winW, stride, winH, out);
        return;
    }
    const size_t n = static_cast<size_t>(winW) * winH;
    WindowScratch<float> a(n), b(n);
    ResampleWindow(prevPixels, stride, prevX, prevY, winW, winH, a.data());
    ResampleWindow(currPixels, stride, currX, currY, winW, winH, b.data());
    KernelSlot(gKernelDispatchTable.PatchDiffF32)(a.data(), b.data(), winW, 0, winH, out);
    (void)height;
}

void PatchDifferenceNormalizedF32(const uint8_t* prevPixels, const uint8_t* currPixels, int32_t stride,
                                  int32_t height, float prevX, float prevY, float currX, float currY, int32_t winW,
                                  int32_t winH, float* out, int32_t interpolate)
{
    const size_t n = static_cast<size_t>(winW) * winH;
    WindowScratch<float> a(n), b(n);
    auto sample = [&](const uint8_t* pixels, float x, float y, float* dst) {
        if (interpolate == 0)
        {
            const uint8_t* origin = WindowOrigin(pixels, stride, x, y, winW, winH);
            for (int32_t r = 0; r < winH; ++r)
                for (int32_t c = 0; c < winW; ++c)
                    dst[static_cast<size_t>(r) * winW + c] = origin[static_cast<ptrdiff_t>(r) * stride + c];
            return;
        }
        ResampleWindow(pixels, stride, x, y, winW, winH, dst);
    };
    sample(prevPixels, prevX, prevY, a.data());
    sample(currPixels, currX, currY, b.data());
    float sumA = 0, sumB = 0, sqA = 0, sqB = 0;
    for (size_t i = 0; i < n; ++i)
    {
        sumA += a[i];
        sumB += b[i];
        sqA += a[i] * a[i];
        sqB += b[i] * b[i];
    }
    const float count = static_cast<float>(n);
    const float meanA = sumA / count, meanB = sumB / count;
    const float varA = sqA / count - meanA * meanA;
    const float varB = sqB / count - meanB * meanB;
    // A flat current window has no contrast to match; comparing it as it is
    // avoids an infinite gain.
    const float gain = varB > 0.0f && varA >= 0.0f ? std::sqrt(varA / varB) : 1.0f;
    const float bias = meanA - gain * meanB;
    for (size_t i = 0; i < n; ++i)
        out[i] = a[i] - gain * b[i] - bias;
    (void)height;
}

void CopyPointPatches(const uint8_t* pixels, int32_t width, int32_t height, const float* points, int32_t count,
                      int32_t pad, int32_t patchW, int32_t patchH, uint8_t* dst)
{
    const size_t stripStride = static_cast<size_t>(patchW) * (count + pad);
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t x = static_cast<int32_t>(RoundHalfDown(points[2 * i]));
        const int32_t y = static_cast<int32_t>(RoundHalfDown(points[2 * i + 1]));
        const int32_t left = x + WindowStart(patchW);
        const int32_t top = y + WindowStart(patchH);
        if (!(left > 0 && top > 0 && x + patchW / 2 <= width - 1 && y + patchH / 2 <= height - 1))
            continue;
        for (int32_t r = 0; r < patchH; ++r)
            std::memcpy(dst + r * stripStride + static_cast<size_t>(i) * patchW,
                        pixels + static_cast<size_t>(top + r) * width + left, static_cast<size_t>(patchW));
    }
}

namespace
{

template <typename Gradient>
struct TrackerTraits;

template <>
struct TrackerTraits<int8_t>
{
    using Difference = int8_t;
    using Sample = uint8_t;
    static constexpr float kDifferenceScale = 2.0f;  // undoes the halving of both images

    static void Differences(const uint8_t* prev, const uint8_t* curr, int32_t stride, int32_t height, float px,
                            float py, float cx, float cy, int32_t winW, int32_t winH, Difference* out,
                            int32_t interpolate, int32_t)
    {
        PatchDifferenceU8(prev, curr, stride, height, px, py, cx, cy, winW, winH, out, interpolate);
    }

    static bool ResamplesEachSide(int32_t) { return true; }

    static void Subtract(const Sample* a, const Sample* b, int32_t winW, int32_t winH, Difference* out)
    {
        KernelSlot(gKernelDispatchTable.PatchHalfDiffU8)(a, b, winW, 0, winH, out);
    }
};

template <>
struct TrackerTraits<float>
{
    using Difference = float;
    using Sample = float;
    static constexpr float kDifferenceScale = 1.0f;

    static void Differences(const uint8_t* prev, const uint8_t* curr, int32_t stride, int32_t height, float px,
                            float py, float cx, float cy, int32_t winW, int32_t winH, Difference* out,
                            int32_t interpolate, int32_t compensate)
    {
        if (compensate != 0)
            PatchDifferenceNormalizedF32(prev, curr, stride, height, px, py, cx, cy, winW, winH, out, interpolate);
        else
            PatchDifferenceF32(prev, curr, stride, height, px, py, cx, cy, winW, winH, out, interpolate);
    }

    // The compensated difference matches the two windows as a whole.
    static bool ResamplesEachSide(int32_t compensate) { return compensate == 0; }

    static void Subtract(const Sample* a, const Sample* b, int32_t winW, int32_t winH, Difference* out)
    {
        KernelSlot(gKernelDispatchTable.PatchDiffF32)(a, b, winW, 0, winH, out);
    }
};

template <typename Gradient>
int32_t TrackPointLevel(float prevX, float prevY, float* currX, float* currY, const uint8_t* prevPixels,
                        const Gradient* gradX, const Gradient* gradY, const uint8_t* currPixels, int32_t width,
                        int32_t height, int32_t winW, int32_t winH, float scale, int32_t maxIterations,
                        float detThreshold, float epsilon, float residualThreshold, float minEigenvalue, int32_t mode,
                        int32_t compensate, int32_t patchesGiven)
{
    using Traits = TrackerTraits<Gradient>;
    float ex = RoundHalfDown(*currX);
    float ey = RoundHalfDown(*currY);
    const float w = RoundHalfDown(prevX);
    const float v = RoundHalfDown(prevY);
    const float cw = static_cast<float>(winW / 2);
    const float ch = static_cast<float>(winH / 2);
    auto inside = [&](float x, float y) {
        return x - cw >= 3.0f && static_cast<float>(width) - (x + cw) >= 3.001f && y - ch >= 3.0f &&
               static_cast<float>(height) - (y + ch) >= 3.001f;
    };
    auto finish = [&](int32_t result) {
        *currX = ex;
        *currY = ey;
        return result;
    };
    if (!inside(w, v))
        return finish(kPointLeftImage);

    const size_t n = static_cast<size_t>(winW) * winH;
    // Given patches are read in place; otherwise the window is gathered.
    WindowScratch<Gradient> gatheredX(patchesGiven != 0 ? 0 : n), gatheredY(patchesGiven != 0 ? 0 : n);
    const Gradient* gx = patchesGiven != 0 ? gradX : gatheredX.data();
    const Gradient* gy = patchesGiven != 0 ? gradY : gatheredY.data();
    if (patchesGiven == 0)
    {
        const ptrdiff_t origin = static_cast<ptrdiff_t>(static_cast<int32_t>(v) + WindowStart(winH)) * width +
                                 static_cast<int32_t>(w) + WindowStart(winW);
        for (int32_t r = 0; r < winH; ++r)
            for (int32_t c = 0; c < winW; ++c)
            {
                gatheredX[static_cast<size_t>(r) * winW + c] = gradX[origin + static_cast<ptrdiff_t>(r) * width + c];
                gatheredY[static_cast<size_t>(r) * winW + c] = gradY[origin + static_cast<ptrdiff_t>(r) * width + c];
            }
    }
    const TensorSums tensor = WindowTensorSums(gx, gy, n);
    const float sxx = tensor.xx, sxy = tensor.xy, syy = tensor.yy;
    if (minEigenvalue > 0.0f &&
        (sxx + syy - std::sqrt((sxx - syy) * (sxx - syy) + 4.0f * sxy * sxy)) / 2.0f < minEigenvalue)
        return finish(kPointTooLittleTexture);
    const float det = sxx * syy - sxy * sxy;
    const bool singular = det < detThreshold;

    WindowScratch<typename Traits::Difference> d(n);
    // The difference scale is a power of two: applied to the sums, it gives
    // the same values as applied to every difference.
    auto solveStep = [&](float& dx, float& dy) {
        const MismatchSums mismatch = WindowMismatchSums(d.data(), gx, gy, n);
        const float bx = Traits::kDifferenceScale * mismatch.x * scale;
        const float by = Traits::kDifferenceScale * mismatch.y * scale;
        dx = (syy * bx - sxy * by) / det;
        dy = (sxx * by - sxy * bx) / det;
    };

    float previousDx = 1.0f, previousDy = 1.0f;
    for (int32_t j = 0;; ++j)
    {
        if (!inside(ex, ey))
            return finish(kPointLeftImage);
        Traits::Differences(prevPixels, currPixels, width, height, w, v, ex, ey, winW, winH, d.data(), 0, compensate);
        if (singular)
            return finish(kPointSingular);
        float dx, dy;
        solveStep(dx, dy);
        ex += RoundHalfDown(dx);
        ey += RoundHalfDown(dy);
        const bool oscillatesX = std::fabs(previousDx) < 0.5f && std::fabs(dx) < 0.5f &&
                                 std::fabs(RoundHalfDown(previousDy) + RoundHalfDown(dy)) < 1e-6f;
        const bool oscillatesY = std::fabs(previousDy) < 0.5f && std::fabs(dy) < 0.5f &&
                                 std::fabs(RoundHalfDown(previousDx) + RoundHalfDown(dx)) < 1e-6f;
        if (oscillatesX || oscillatesY)
            break;
        previousDx = dx;
        previousDy = dy;
        if (!((std::fabs(dx) >= 0.75f || std::fabs(dy) >= 0.75f) && j + 1 < maxIterations))
            break;
    }
    ex += prevX - w;
    ey += prevY - v;
    if (!inside(ex, ey))
        return finish(kPointLeftImage);
    if (mode != 1)
        return finish(kPointTracked);
    if (!inside(prevX, prevY))
        return finish(kPointLeftImage);

    // The previous window stays put through the sub-pixel phase, so it is
    // resampled once when each side is resampled on its own.
    const bool eachSide = Traits::ResamplesEachSide(compensate);
    WindowScratch<typename Traits::Sample> reference(eachSide ? n : 0), current(eachSide ? n : 0);
    if (eachSide)
        ResampleWindow(prevPixels, width, prevX, prevY, winW, winH, reference.data());
    auto interpolatedDifferences = [&] {
        if (!eachSide)
        {
            Traits::Differences(prevPixels, currPixels, width, height, prevX, prevY, ex, ey, winW, winH, d.data(), 1,
                                compensate);
            return;
        }
        ResampleWindow(currPixels, width, ex, ey, winW, winH, current.data());
        Traits::Subtract(reference.data(), current.data(), winW, winH, d.data());
    };
    for (int32_t k = 0;; ++k)
    {
        if (!inside(ex, ey))
            return finish(kPointLeftImage);
        interpolatedDifferences();
        if (singular)
            return finish(kPointSingular);
        float dx, dy;
        solveStep(dx, dy);
        ex += dx;
        ey += dy;
        if ((std::fabs(dx) < epsilon && std::fabs(dy) < epsilon) || k + 1 >= maxIterations)
            break;
    }
    if (!inside(ex, ey))
        return finish(kPointLeftImage);
    interpolatedDifferences();
    const float residual = Traits::kDifferenceScale * WindowAbsoluteSum(d.data(), n);
    if (residual / static_cast<float>(n) > residualThreshold)
        return finish(kPointResidualTooLarge);
    return finish(kPointTracked);
}

// Per-thread scratch of the pyramidal driver, kept between calls so a frame
// allocates and clears nothing. Blocks of points too near the edge keep what
// an earlier call left; the solver turns those points away before it reads
// their gradients.
template <typename Gradient>
struct TrackerScratch
{
    std::vector<float> scaled;        // the points of every level
    std::vector<uint8_t> strips;      // the patch strip of every level
    std::vector<Gradient> gradX;      // the gradients of one group of blocks, every level
    std::vector<Gradient> gradY;
};

// Blocks whose gradients are computed together: long rows for the Sobel
// kernel, few enough to stay in cache while their points are tracked.
constexpr int32_t kGradientGroup = 32;

template <typename Gradient, typename Sobel>
void TrackPointsPyramidal(const PyramidLevel* prevPyramid, const uint8_t* const* currLevelPixels,
                          const PyramidLevel* gradXPyramid, const PyramidLevel* gradYPyramid, const float* prevPoints,
                          float* outPoints, int32_t* status, int32_t count, int32_t winW, int32_t winH,
                          int32_t maxIterations, int32_t levels, float residualThreshold, float epsilon,
                          float minEigenvalue, int32_t compensate, Sobel sobel)
{
    if (count <= 0 || levels <= 0)
        return;
    thread_local TrackerScratch<Gradient> scratch;
    std::vector<float>& scaled = scratch.scaled;
    scaled.resize(static_cast<size_t>(2) * count * levels);
    for (int32_t k = 0; k < levels; ++k)
    {
        const float factor = static_cast<float>(std::pow(2.0, k));
        for (int32_t i = 0; i < 2 * count; ++i)
            scaled[static_cast<size_t>(k) * 2 * count + i] = k == 0 ? prevPoints[i] : prevPoints[i] / factor;
    }

    // The patches of every point of every level, in one strip a level.
    const bool computeGradients = gradXPyramid == nullptr || gradYPyramid == nullptr;
    const int32_t t = winW + 2;
    int32_t pad = 0;
    while (pad < 15 && (t * (count + pad)) % 16 != 0)
        ++pad;
    const int32_t stripW = t * (count + pad);
    const int32_t stripH = winH + 2;
    const size_t stripSize = static_cast<size_t>(stripW) * stripH;
    if (computeGradients)
    {
        scratch.strips.resize(stripSize * levels);
        for (int32_t k = 0; k < levels; ++k)
        {
            const PyramidLevel& level = prevPyramid[k];
            CopyPointPatches(static_cast<const uint8_t*>(level.pixels), static_cast<int32_t>(level.width),
                             static_cast<int32_t>(level.height), scaled.data() + static_cast<size_t>(k) * 2 * count,
                             count, pad, t, stripH, scratch.strips.data() + stripSize * k);
        }
    }
    // The Sobel kernel runs on the strip a group of blocks at a time as the
    // points are tracked: a block's interior gradients depend on that block
    // alone, so they equal those of one pass over the strip.
    const size_t groupSize = static_cast<size_t>(kGradientGroup) * t * stripH;
    if (computeGradients)
    {
        scratch.gradX.resize(groupSize * levels);
        scratch.gradY.resize(groupSize * levels);
    }
    const size_t n = static_cast<size_t>(winW) * winH;
    WindowScratch<Gradient> patchX(computeGradients ? n : 0), patchY(computeGradients ? n : 0);
    int32_t groupWidth = 0;

    for (int32_t i = 0; i < count; ++i)
    {
        if (computeGradients && i % kGradientGroup == 0)
        {
            groupWidth = std::min(kGradientGroup, count - i) * t;
            for (int32_t k = 0; k < levels; ++k)
                sobel(scratch.strips.data() + stripSize * k + static_cast<size_t>(i) * t, groupWidth, stripH, stripW,
                      scratch.gradX.data() + groupSize * k, scratch.gradY.data() + groupSize * k);
        }
        if (status[i] == 1)
            continue;
        auto previous = [&](int32_t k, int32_t axis) { return scaled[static_cast<size_t>(k) * 2 * count + 2 * i + axis]; };
        float ex = previous(levels - 1, 0);
        float ey = previous(levels - 1, 1);
        int32_t result = kPointTracked;
        for (int32_t k = levels - 1; k >= 0; --k)
        {
            const PyramidLevel& level = prevPyramid[k];
            const Gradient* gx;
            const Gradient* gy;
            if (computeGradients)
            {
                // The interior of the point's block, row by row.
                const size_t block = groupSize * k + static_cast<size_t>(groupWidth) +
                                     static_cast<size_t>(i % kGradientGroup) * t + 1;
                for (int32_t r = 0; r < winH; ++r)
                    for (int32_t c = 0; c < winW; ++c)
                    {
                        const size_t from = block + static_cast<size_t>(r) * groupWidth + c;
                        patchX[static_cast<size_t>(r) * winW + c] = scratch.gradX[from];
                        patchY[static_cast<size_t>(r) * winW + c] = scratch.gradY[from];
                    }
                gx = patchX.data();
                gy = patchY.data();
            }
            else
            {
                gx = static_cast<const Gradient*>(gradXPyramid[k].pixels);
                gy = static_cast<const Gradient*>(gradYPyramid[k].pixels);
            }
            result = TrackPointLevel<Gradient>(previous(k, 0), previous(k, 1), &ex, &ey,
                                               static_cast<const uint8_t*>(level.pixels), gx, gy, currLevelPixels[k],
                                               static_cast<int32_t>(level.width), static_cast<int32_t>(level.height),
                                               winW, winH, 1.0f, maxIterations, 0.01f, epsilon, residualThreshold,
                                               minEigenvalue, k == 0 ? 1 : 0, compensate, computeGradients ? 1 : 0);
            if (result != kPointTracked)
                break;
            if (k > 0)
            {
                ex *= 2.0f;
                ey *= 2.0f;
            }
        }
        const bool known = result == kPointTracked || result == kPointSingular || result == kPointLeftImage ||
                           result == kPointResidualTooLarge || result == kPointTooLittleTexture;
        status[i] = known ? result : kPointFailed;
        outPoints[2 * i] = result == kPointTracked ? ex : -1.0f;
        outPoints[2 * i + 1] = result == kPointTracked ? ey : -1.0f;
    }
}

} // namespace

int32_t TrackPointLevelU8(float prevX, float prevY, float* currX, float* currY, const uint8_t* prevPixels,
                          const int8_t* gradX, const int8_t* gradY, const uint8_t* currPixels, int32_t width,
                          int32_t height, int32_t winW, int32_t winH, float scale, int32_t maxIterations,
                          float detThreshold, float epsilon, float residualThreshold, float minEigenvalue, int32_t mode,
                          int32_t compensate, int32_t patchesGiven)
{
    return TrackPointLevel<int8_t>(prevX, prevY, currX, currY, prevPixels, gradX, gradY, currPixels, width, height,
                                   winW, winH, scale, maxIterations, detThreshold, epsilon, residualThreshold,
                                   minEigenvalue, mode, compensate, patchesGiven);
}

int32_t TrackPointLevelF32(float prevX, float prevY, float* currX, float* currY, const uint8_t* prevPixels,
                           const float* gradX, const float* gradY, const uint8_t* currPixels, int32_t width,
                           int32_t height, int32_t winW, int32_t winH, float scale, int32_t maxIterations,
                           float detThreshold, float epsilon, float residualThreshold, float minEigenvalue,
                           int32_t mode, int32_t compensate, int32_t patchesGiven)
{
    return TrackPointLevel<float>(prevX, prevY, currX, currY, prevPixels, gradX, gradY, currPixels, width, height,
                                  winW, winH, scale, maxIterations, detThreshold, epsilon, residualThreshold,
                                  minEigenvalue, mode, compensate, patchesGiven);
}

void TrackPointsPyramidalU8(const void*, const void*, const void*, const void*, const PyramidLevel* prevPyramid,
                            const uint8_t* const* currLevelPixels, const PyramidLevel* gradXPyramid,
                            const PyramidLevel* gradYPyramid, const float* prevPoints, float* outPoints,
                            int32_t* status, int32_t count, int32_t winW, int32_t winH, int32_t maxIterations,
                            int32_t levels, float residualThreshold, float epsilon, float minEigenvalue,
                            int32_t compensate)
{
    TrackPointsPyramidal<int8_t>(prevPyramid, currLevelPixels, gradXPyramid, gradYPyramid, prevPoints, outPoints,
                                 status, count, winW, winH, maxIterations, levels, residualThreshold, epsilon,
                                 minEigenvalue, compensate, KernelSlot(gKernelDispatchTable.SobelPlanarS8));
}

void TrackPointsPyramidalF32(const void*, const void*, const void*, const void*, const PyramidLevel* prevPyramid,
                             const uint8_t* const* currLevelPixels, const PyramidLevel* gradXPyramid,
                             const PyramidLevel* gradYPyramid, const float* prevPoints, float* outPoints,
                             int32_t* status, int32_t count, int32_t winW, int32_t winH, int32_t maxIterations,
                             int32_t levels, float residualThreshold, float epsilon, float minEigenvalue,
                             int32_t compensate)
{
    TrackPointsPyramidal<float>(prevPyramid, currLevelPixels, gradXPyramid, gradYPyramid, prevPoints, outPoints,
                                status, count, winW, winH, maxIterations, levels, residualThreshold, epsilon,
                                minEigenvalue, compensate, KernelSlot(gKernelDispatchTable.SobelPlanarF32));
}

} // namespace ZEDI::Kit
