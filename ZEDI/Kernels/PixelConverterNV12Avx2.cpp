// Compiled with -mavx2; called only when the processor reports AVX2.
#include "ZEDI/Kernels/PixelConverterNV12Forms.h"

#include <immintrin.h>

#include <cstddef>

namespace ZEDI::Kit
{

namespace
{

// Output pixels per vector step.
constexpr int32_t kStep = 16;

// trunc(float(v - offset) * factor) for sixteen 16-bit lanes (see Nv12Product).
__m256i ProductLanes(__m256i v16, Nv12Product p)
{
    const __m256i shifted = _mm256_sub_epi16(v16, _mm256_set1_epi16(p.offset));
    const __m256i product =
        _mm256_mulhi_epu16(_mm256_slli_epi16(_mm256_abs_epi16(shifted), 3), _mm256_set1_epi16(int16_t(p.k)));
    const __m256i signs = p.negative ? _mm256_sub_epi16(_mm256_setzero_si256(), shifted) : shifted;
    return _mm256_sign_epi16(product, signs);
}

struct ChromaLanes
{
    __m256i red, green, blue;
};

ChromaLanes ChromaTerms(__m256i cb, __m256i cr)
{
    return {ProductLanes(cr, kCrToRed),
            _mm256_add_epi16(ProductLanes(cb, kCbToGreen), ProductLanes(cr, kCrToGreen)),
            ProductLanes(cb, kCbToBlue)};
}

// Byte shuffles that interleave sixteen red, green and blue bytes into the
// three 16-byte blocks of RGB888: masks[block][channel].
struct RgbShuffles
{
    alignas(16) int8_t masks[3][3][16];
};

constexpr RgbShuffles MakeRgbShuffles()
{
    RgbShuffles s{};
    for (int block = 0; block < 3; ++block)
        for (int channel = 0; channel < 3; ++channel)
            for (int i = 0; i < 16; ++i)
            {
                const int byte = 16 * block + i;
                s.masks[block][channel][i] = byte % 3 == channel ? int8_t(byte / 3) : int8_t(-128);
            }
    return s;
}

constexpr RgbShuffles kRgbShuffles = MakeRgbShuffles();

__m128i ShuffleMask(int block, int channel)
{
    return _mm_load_si128(reinterpret_cast<const __m128i*>(kRgbShuffles.masks[block][channel]));
}

// Sixteen pixels from their luma lanes and chroma terms.
void StorePixels(__m256i luma, const ChromaLanes& chroma, int32_t bytesPerPixel, uint8_t* out)
{
    const __m256i y = ProductLanes(luma, kLumaProduct);
    const __m256i red = _mm256_add_epi16(y, chroma.red);
    const __m256i green = _mm256_add_epi16(y, chroma.green);
    const __m256i blue = _mm256_add_epi16(y, chroma.blue);
    if (bytesPerPixel == 2)
    {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i top = _mm256_set1_epi16(255);
        const auto clamp = [&](__m256i v) { return _mm256_min_epi16(_mm256_max_epi16(v, zero), top); };
        const __m256i packed = _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi16(_mm256_srli_epi16(clamp(red), 3), 11),
                            _mm256_slli_epi16(_mm256_srli_epi16(clamp(green), 2), 5)),
            _mm256_srli_epi16(clamp(blue), 3));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), packed);
        return;
    }
    // Saturating packs clamp to 0..255 and keep the pixel order.
    const auto bytes = [](__m256i v) {
        return _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    };
    const __m128i channels[3] = {bytes(red), bytes(green), bytes(blue)};
    for (int block = 0; block < 3; ++block)
    {
        const __m128i interleaved =
            _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(channels[0], ShuffleMask(block, 0)),
                                      _mm_shuffle_epi8(channels[1], ShuffleMask(block, 1))),
                         _mm_shuffle_epi8(channels[2], ShuffleMask(block, 2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * block), interleaved);
    }
}

// Calls step(i) for i = 0, kStep, ... and last for one step ending at `count`,
// overlapping the previous one; `count` is at least kStep.
template <typename Step>
void ForEachStep(int32_t count, Step&& step)
{
    for (int32_t i = 0;; i += kStep)
    {
        if (i > count - kStep)
            i = count - kStep;
        step(i);
        if (i == count - kStep)
            return;
    }
}

} // namespace

void ConvertNv12ToRgbAvx2(const uint8_t* source, int32_t width, int32_t height, bool half, int32_t bytesPerPixel,
                          uint8_t* destination)
{
    const int32_t pairs = width / 2;
    const int32_t outWidth = half ? pairs : 2 * pairs;
    if (outWidth < kStep)
    {
        ConvertNv12ToRgbSse2(source, width, height, half, bytesPerPixel, destination);
        return;
    }
    const uint8_t* chromaPlane = source + size_t(width) * size_t(height);
    const size_t outStride = size_t(half ? pairs : width) * size_t(bytesPerPixel);
    const __m256i lowBytes = _mm256_set1_epi16(0x00FF);
    // Each chroma pair spread over its two columns.
    const __m128i evenBytes = _mm_setr_epi8(0, 0, 2, 2, 4, 4, 6, 6, 8, 8, 10, 10, 12, 12, 14, 14);
    const __m128i oddBytes = _mm_setr_epi8(1, 1, 3, 3, 5, 5, 7, 7, 9, 9, 11, 11, 13, 13, 15, 15);
    for (int32_t row = 0; row + 1 < height; row += 2)
    {
        const uint8_t* top = source + size_t(row) * size_t(width);
        const uint8_t* bottom = top + width;
        const uint8_t* chroma = chromaPlane + size_t(row / 2) * size_t(width);
        if (half)
        {
            uint8_t* out = destination + size_t(row / 2) * outStride;
            ForEachStep(outWidth, [&](int32_t pair) {
                const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + 2 * pair));
                const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + 2 * pair));
                const __m256i sum =
                    _mm256_add_epi16(_mm256_add_epi16(_mm256_and_si256(t, lowBytes), _mm256_srli_epi16(t, 8)),
                                     _mm256_add_epi16(_mm256_and_si256(b, lowBytes), _mm256_srli_epi16(b, 8)));
                const __m256i uv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chroma + 2 * pair));
                StorePixels(_mm256_srli_epi16(sum, 2),
                            ChromaTerms(_mm256_and_si256(uv, lowBytes), _mm256_srli_epi16(uv, 8)), bytesPerPixel,
                            out + size_t(pair) * size_t(bytesPerPixel));
            });
            continue;
        }
        uint8_t* outTop = destination + size_t(row) * outStride;
        uint8_t* outBottom = outTop + outStride;
        ForEachStep(outWidth, [&](int32_t x) {
            const __m128i uv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chroma + x));
            const ChromaLanes terms = ChromaTerms(_mm256_cvtepu8_epi16(_mm_shuffle_epi8(uv, evenBytes)),
                                                  _mm256_cvtepu8_epi16(_mm_shuffle_epi8(uv, oddBytes)));
            const auto luma = [](const uint8_t* p) {
                return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
            };
            StorePixels(luma(top + x), terms, bytesPerPixel, outTop + size_t(x) * size_t(bytesPerPixel));
            StorePixels(luma(bottom + x), terms, bytesPerPixel, outBottom + size_t(x) * size_t(bytesPerPixel));
        });
    }
}

} // namespace ZEDI::Kit
