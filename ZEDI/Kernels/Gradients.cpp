#include "ZEDI/Kernels/Gradients.h"

#include "ZEDI/Kernels/KitImageBuffer.h"

#include <cstddef>
#include <algorithm>
#include <cstdlib>
#include <type_traits>

namespace ZEDI::Kit
{

namespace
{

template <typename Value>
struct Derivatives
{
    Value dx, dy;
};

struct CentralDifference
{
    template <typename Pixel>
    static Derivatives<decltype(Pixel() - Pixel())> At(const Pixel* p, ptrdiff_t stride)
    {
        return {p[1] - p[-1], p[stride] - p[-stride]};
    }
};

struct SobelSum
{
    template <typename Pixel>
    static Derivatives<decltype(Pixel() - Pixel())> At(const Pixel* p, ptrdiff_t stride)
    {
        const Pixel* above = p - stride;
        const Pixel* below = p + stride;
        return {(above[1] + 2 * p[1] + below[1]) - (above[-1] + 2 * p[-1] + below[-1]),
                (below[-1] + 2 * below[0] + below[1]) - (above[-1] + 2 * above[0] + above[1])};
    }
};

// Integer outputs take the sums shifted right by `shift`; float outputs
// multiply by `factor`.
template <typename Out>
struct Scaling
{
    int32_t shift;
    float factor;

    template <typename Value>
    Out operator()(Value v) const
    {
        if constexpr (std::is_floating_point_v<Out>)
            return Out(float(v) * factor);
        else
            return Out(v >> shift);
    }
};

template <typename Operator, typename Pixel, typename Store>
void ForEachInterior(const Pixel* source, int32_t width, int32_t height, int32_t stride, Store&& store)
{
    const ptrdiff_t rowStep = stride == 0 ? width : stride;
    for (int32_t y = 1; y < height - 1; ++y)
    {
        const Pixel* row = source + y * rowStep;
        for (int32_t x = 1; x < width - 1; ++x)
            store(x, y, Operator::At(row + x, rowStep));
    }
}

template <typename Operator, typename Pixel, typename Out>
void Interleaved(const Pixel* source, int32_t width, int32_t height, int32_t stride, Out* pairs, Scaling<Out> scale)
{
    ForEachInterior<Operator>(source, width, height, stride, [&](int32_t x, int32_t y, auto d) {
        Out* pair = pairs + 2 * (size_t(y - 1) * size_t(width - 2) + size_t(x - 1));
        pair[0] = scale(d.dx);
        pair[1] = scale(d.dy);
    });
}

template <typename Operator, typename Pixel, typename Out>
void Planar(const Pixel* source, int32_t width, int32_t height, int32_t stride, Out* dx, Out* dy, Scaling<Out> scale)
{
    ForEachInterior<Operator>(source, width, height, stride, [&](int32_t x, int32_t y, auto d) {
        const size_t at = size_t(y) * size_t(width) + size_t(x);
        dx[at] = scale(d.dx);
        dy[at] = scale(d.dy);
    });
}

constexpr Scaling<int16_t> kUnscaledS16{0, 1.0f};
constexpr Scaling<float> kUnscaledF32{0, 1.0f};
constexpr Scaling<int16_t> kSobelS16{3, 0.0f};
constexpr Scaling<int8_t> kSobelS8{3, 0.0f};
constexpr Scaling<float> kSobelF32{0, 0.125f};

} // namespace

void GradientInterleavedS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* pairs)
{
    Interleaved<CentralDifference>(source, width, height, stride, pairs, kUnscaledS16);
}

void GradientInterleavedF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* pairs)
{
    Interleaved<CentralDifference>(source, width, height, stride, pairs, kUnscaledF32);
}

void GradientPlanarS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* dx, int16_t* dy)
{
    Planar<CentralDifference>(source, width, height, stride, dx, dy, kUnscaledS16);
}

void GradientPlanarF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* dx, float* dy)
{
    Planar<CentralDifference>(source, width, height, stride, dx, dy, kUnscaledF32);
}

void SobelInterleavedS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* pairs)
{
    Interleaved<SobelSum>(source, width, height, stride, pairs, kSobelS16);
}

void SobelInterleavedF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* pairs)
{
    Interleaved<SobelSum>(source, width, height, stride, pairs, kSobelF32);
}

void SobelPlanarS16(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int16_t* dx, int16_t* dy)
{
    Planar<SobelSum>(source, width, height, stride, dx, dy, kSobelS16);
}

void SobelPlanarF32(const uint8_t* source, int32_t width, int32_t height, int32_t stride, float* dx, float* dy)
{
    Planar<SobelSum>(source, width, height, stride, dx, dy, kSobelF32);
}

void SobelPlanarF32F32(const float* source, int32_t width, int32_t height, int32_t stride, float* dx, float* dy)
{
    Planar<SobelSum>(source, width, height, stride, dx, dy, kSobelF32);
}

void SobelPlanarS8(const uint8_t* source, int32_t width, int32_t height, int32_t stride, int8_t* dx, int8_t* dy)
{
    Planar<SobelSum>(source, width, height, stride, dx, dy, kSobelS8);
}

void SobelMagnitudeU8(const uint8_t* source, int32_t width, int32_t height, uint8_t* destination)
{
    ForEachInterior<SobelSum>(source, width, height, 0, [&](int32_t x, int32_t y, auto d) {
        destination[size_t(y) * size_t(width) + size_t(x)] = uint8_t(std::min(std::abs(d.dx) + std::abs(d.dy), 255));
    });
}

void GradientCentralS16(const KitImage8& source, KitImage16& dx, KitImage16& dy)
{
    const int32_t width = source.width, height = source.height;
    dx.Resize(width, height, 16);
    dy.Resize(width, height, 16);
    GradientPlanarS16(source.data, width, height, 0, dx.data, dy.data);
    for (KitImage16* image : {&dx, &dy})
    {
        int16_t* pixels = image->data;
        if (height > 0)
        {
            std::fill(pixels, pixels + width, int16_t(0));
            std::fill(pixels + size_t(height - 1) * size_t(width), pixels + size_t(height) * size_t(width), int16_t(0));
        }
        for (int32_t y = 0; y < height && width > 0; ++y)
        {
            pixels[size_t(y) * size_t(width)] = 0;
            pixels[size_t(y) * size_t(width) + size_t(width - 1)] = 0;
        }
    }
}

} // namespace ZEDI::Kit
