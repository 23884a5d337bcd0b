#include "ZEDI/Kernels/DotProducts.h"

#include <cstddef>

namespace ZEDI::Kit
{

namespace
{

// Fixed lengths are template arguments so every loop unrolls completely.
template <int32_t Length, typename Element>
inline int32_t DotFixed(const Element* a, const Element* b)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < Length; ++i)
        sum += int32_t(a[i]) * int32_t(b[i]);
    return sum;
}

template <int32_t Length, typename Element>
inline void DotQuad(const Element* a, const Element* b0, const Element* b1, const Element* b2, const Element* b3,
                    int32_t* out)
{
    int32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int32_t i = 0; i < Length; ++i)
    {
        const int32_t q = a[i];
        s0 += q * int32_t(b0[i]);
        s1 += q * int32_t(b1[i]);
        s2 += q * int32_t(b2[i]);
        s3 += q * int32_t(b3[i]);
    }
    out[0] = s0;
    out[1] = s1;
    out[2] = s2;
    out[3] = s3;
}

template <int32_t Length, typename Element>
inline void DotQuadScaled(const Element* a, float scale, const Element* b0, const Element* b1, const Element* b2,
                          const Element* b3, const float* scales, float* out)
{
    int32_t dots[4];
    DotQuad<Length>(a, b0, b1, b2, b3, dots);
    for (int k = 0; k < 4; ++k)
        out[k] = (scale * float(dots[k])) * scales[k];
}

template <typename Element>
int32_t DotAny(const Element* a, const Element* b, int32_t n)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i)
        sum += int32_t(a[i]) * int32_t(b[i]);
    return sum;
}

// One 8-wide template row against eight image bytes.
inline int32_t TemplateRowDot(const uint8_t* templateRow, const uint8_t* imageRow)
{
    int32_t sum = 0;
    for (int32_t c = 0; c < 8; ++c)
        sum += int32_t(templateRow[c]) * int32_t(imageRow[c]);
    return sum;
}

} // namespace

int32_t DotS8(const int8_t* a, const int8_t* b, int32_t n) { return DotAny(a, b, n); }
int32_t DotU8(const uint8_t* a, const uint8_t* b, int32_t n) { return DotAny(a, b, n); }

int32_t Dot36S8(const int8_t* a, const int8_t* b) { return DotFixed<36>(a, b); }
int32_t Dot36U8(const uint8_t* a, const uint8_t* b) { return DotFixed<36>(a, b); }
int32_t Dot64S8(const int8_t* a, const int8_t* b) { return DotFixed<64>(a, b); }
int32_t Dot64U8(const uint8_t* a, const uint8_t* b) { return DotFixed<64>(a, b); }
int32_t Dot128S8(const int8_t* a, const int8_t* b) { return DotFixed<128>(a, b); }
int32_t Dot128U8(const uint8_t* a, const uint8_t* b) { return DotFixed<128>(a, b); }

void Dot36S8Quad(const int8_t* a, const int8_t* b0, const int8_t* b1, const int8_t* b2, const int8_t* b3, int32_t* out)
{
    DotQuad<36>(a, b0, b1, b2, b3, out);
}
void Dot36U8Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3,
                 int32_t* out)
{
    DotQuad<36>(a, b0, b1, b2, b3, out);
}
void Dot64S8Quad(const int8_t* a, const int8_t* b0, const int8_t* b1, const int8_t* b2, const int8_t* b3, int32_t* out)
{
    DotQuad<64>(a, b0, b1, b2, b3, out);
}
void Dot64U8Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3,
                 int32_t* out)
{
    DotQuad<64>(a, b0, b1, b2, b3, out);
}
void Dot128S8Quad(const int8_t* a, const int8_t* b0, const int8_t* b1, const int8_t* b2, const int8_t* b3,
                  int32_t* out)
{
    DotQuad<128>(a, b0, b1, b2, b3, out);
}
void Dot128U8Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3,
                  int32_t* out)
{
    DotQuad<128>(a, b0, b1, b2, b3, out);
}

void Dot36S8QuadScaled(const int8_t* a, float scale, const int8_t* b0, const int8_t* b1, const int8_t* b2,
                       const int8_t* b3, const float* scales, float* out)
{
    DotQuadScaled<36>(a, scale, b0, b1, b2, b3, scales, out);
}
void Dot36U8QuadScaled(const uint8_t* a, float scale, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2,
                       const uint8_t* b3, const float* scales, float* out)
{
    DotQuadScaled<36>(a, scale, b0, b1, b2, b3, scales, out);
}
void Dot64S8QuadScaled(const int8_t* a, float scale, const int8_t* b0, const int8_t* b1, const int8_t* b2,
                       const int8_t* b3, const float* scales, float* out)
{
    DotQuadScaled<64>(a, scale, b0, b1, b2, b3, scales, out);
}
void Dot64U8QuadScaled(const uint8_t* a, float scale, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2,
                       const uint8_t* b3, const float* scales, float* out)
{
    DotQuadScaled<64>(a, scale, b0, b1, b2, b3, scales, out);
}
void Dot128S8QuadScaled(const int8_t* a, float scale, const int8_t* b0, const int8_t* b1, const int8_t* b2,
                        const int8_t* b3, const float* scales, float* out)
{
    DotQuadScaled<128>(a, scale, b0, b1, b2, b3, scales, out);
}
void Dot128U8QuadScaled(const uint8_t* a, float scale, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2,
                        const uint8_t* b3, const float* scales, float* out)
{
    DotQuadScaled<128>(a, scale, b0, b1, b2, b3, scales, out);
}

void TemplateDot8x8Row(const uint8_t* templ, const uint8_t* image, int32_t stride, int32_t, int32_t x, int32_t y,
                       int32_t count, int32_t* out)
{
    const ptrdiff_t rowStep = stride & 0xFFFF;
    const uint8_t* windowTop = image + (y - 4) * rowStep + (x - 4);
    for (int32_t k = 0; k < count; ++k)
    {
        int32_t sum = 0;
        for (int32_t r = 0; r < 8; ++r)
            sum += TemplateRowDot(templ + 8 * r, windowTop + r * rowStep + k);
        out[k] = sum;
    }
}

void TemplateDot8x8Grid(const uint8_t* templ, int32_t x, int32_t stride, int32_t, const uint8_t* image, int32_t y,
                        int32_t* out)
{
    constexpr int32_t kGridRows = 11, kGridColumns = 12;
    const ptrdiff_t rowStep = stride & 0xFFFF;
    for (int32_t i = 0; i < kGridRows * kGridColumns; ++i)
        out[i] = 0;
    for (int32_t i = 0; i < kGridRows; ++i)
        for (int32_t r = 0; r < 8; ++r)
        {
            const uint8_t* imageRow = image + (y - 4 + i + r) * rowStep + (x - 4);
            for (int32_t j = 0; j < kGridColumns; ++j)
                out[kGridColumns * i + j] += TemplateRowDot(templ + 8 * r, imageRow + j);
        }
}

} // namespace ZEDI::Kit
