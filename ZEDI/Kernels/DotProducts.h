#pragma once

// Integer dot products of 8-bit vectors summed in 32 bits without saturation:
// single, four at once, and four at once scaled in single precision
// ((scale * dot) * scales[k]), plus 8x8 template correlation.

#include <cstdint>

namespace ZEDI::Kit
{

int32_t DotS8(const int8_t* a, const int8_t* b, int32_t n);
int32_t DotU8(const uint8_t* a, const uint8_t* b, int32_t n);

int32_t Dot36S8(const int8_t* a, const int8_t* b);
void Dot36S8Quad(const int8_t* a, const int8_t* b0, const int8_t* b1, const int8_t* b2, const int8_t* b3, int32_t* out);
void Dot36S8QuadScaled(const int8_t* a, float scale, const int8_t* b0, const int8_t* b1, const int8_t* b2,
                       const int8_t* b3, const float* scales, float* out);

int32_t Dot36U8(const uint8_t* a, const uint8_t* b);
void Dot36U8Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3, int32_t* out);
void Dot36U8QuadScaled(const uint8_t* a, float scale, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2,
                       const uint8_t* b3, const float* scales, float* out);

int32_t Dot64S8(const int8_t* a, const int8_t* b);
void Dot64S8Quad(const int8_t* a, const int8_t* b0, const int8_t* b1, const int8_t* b2, const int8_t* b3, int32_t* out);
void Dot64S8QuadScaled(const int8_t* a, float scale, const int8_t* b0, const int8_t* b1, const int8_t* b2,
                       const int8_t* b3, const float* scales, float* out);

int32_t Dot64U8(const uint8_t* a, const uint8_t* b);
void Dot64U8Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3, int32_t* out);
void Dot64U8QuadScaled(const uint8_t* a, float scale, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2,
                       const uint8_t* b3, const float* scales, float* out);

int32_t Dot128S8(const int8_t* a, const int8_t* b);
void Dot128S8Quad(const int8_t* a, const int8_t* b0, const int8_t* b1, const int8_t* b2, const int8_t* b3, int32_t* out);
void Dot128S8QuadScaled(const int8_t* a, float scale, const int8_t* b0, const int8_t* b1, const int8_t* b2,
                        const int8_t* b3, const float* scales, float* out);

int32_t Dot128U8(const uint8_t* a, const uint8_t* b);
void Dot128U8Quad(const uint8_t* a, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2, const uint8_t* b3, int32_t* out);
void Dot128U8QuadScaled(const uint8_t* a, float scale, const uint8_t* b0, const uint8_t* b1, const uint8_t* b2,
                        const uint8_t* b3, const float* scales, float* out);

// out[k] = sum of template[8r + c] * image(x + k - 4 + c, y - 4 + r) for k < count;
// only the low 16 bits of the stride are used.
void TemplateDot8x8Row(const uint8_t* templ, const uint8_t* image, int32_t stride, int32_t reserved, int32_t x,
                       int32_t y, int32_t count, int32_t* out);
// out[12i + j] = sum of template[8r + c] * image(x - 4 + j + c, y - 4 + i + r), 11 rows of 12.
void TemplateDot8x8Grid(const uint8_t* templ, int32_t x, int32_t stride, int32_t reserved, const uint8_t* image,
                        int32_t y, int32_t* out);

} // namespace ZEDI::Kit
