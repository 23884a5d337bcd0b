#include "ZEDI/Kernels/PixelConverterNV12Forms.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

namespace ZEDI::Kit
{

namespace
{

// trunc(float(v - offset) * factor) for eight 16-bit lanes, exactly as the
// converter's tables are built (see Nv12Product).
__m128i ProductLanes(__m128i v16, Nv12Product p)
{
    const __m128i shifted = _mm_sub_epi16(v16, _mm_set1_epi16(p.offset));
    const __m128i sign = _mm_srai_epi16(shifted, 15);
    const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(shifted, sign), sign);
    const __m128i product = _mm_mulhi_epu16(_mm_slli_epi16(magnitude, 3), _mm_set1_epi16(int16_t(p.k)));
    const __m128i resultSign = p.negative ? _mm_xor_si128(sign, _mm_set1_epi16(-1)) : sign;
    return _mm_sub_epi16(_mm_xor_si128(product, resultSign), resultSign);
}

struct RgbLanes
{
    __m128i r, g, b; // eight 16-bit lanes, each 0..255
};

// What the chroma adds to the luma product of each channel.
struct ChromaLanes
{
    __m128i red, green, blue;
};

ChromaLanes ChromaTerms(__m128i cb, __m128i cr)
{
    return {ProductLanes(cr, kCrToRed), _mm_add_epi16(ProductLanes(cb, kCbToGreen), ProductLanes(cr, kCrToGreen)),
            ProductLanes(cb, kCbToBlue)};
}

// Luma as eight 16-bit lanes with the chroma terms of the same pixels.
RgbLanes ColourLanes(__m128i luma, const ChromaLanes& chroma)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i y = ProductLanes(luma, kLumaProduct);
    const __m128i red = _mm_add_epi16(y, chroma.red);
    const __m128i green = _mm_add_epi16(y, chroma.green);
    const __m128i blue = _mm_add_epi16(y, chroma.blue);
    // Saturating packs clamp to 0..255; unpacking brings them back to lanes.
    return {_mm_unpacklo_epi8(_mm_packus_epi16(red, red), zero), _mm_unpacklo_epi8(_mm_packus_epi16(green, green), zero),
            _mm_unpacklo_epi8(_mm_packus_epi16(blue, blue), zero)};
}

void StorePixels(const RgbLanes& c, int32_t bytesPerPixel, uint8_t* out)
{
    if (bytesPerPixel == 2)
    {
        const __m128i packed = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(c.r, 3), 11),
                                                         _mm_slli_epi16(_mm_srli_epi16(c.g, 2), 5)),
                                            _mm_srli_epi16(c.b, 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
        return;
    }
    // Words R | G << 8 | B << 16, written 3 bytes apart; the last one
    // writes only its three bytes so nothing past the pixels is touched.
    const __m128i redGreen = _mm_or_si128(c.r, _mm_slli_epi16(c.g, 8));
    alignas(16) uint32_t words[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(words), _mm_unpacklo_epi16(redGreen, c.b));
    _mm_store_si128(reinterpret_cast<__m128i*>(words + 4), _mm_unpackhi_epi16(redGreen, c.b));
    for (int i = 0; i < 7; ++i)
        std::memcpy(out + 3 * i, &words[i], 4);
    std::memcpy(out + 21, &words[7], 3);
}

__m128i LoadEightBytes(const uint8_t* p)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// One scalar pixel for the columns the vector steps leave over.
void StoreOnePixel(const uint8_t* source, int32_t luma, int32_t chromaIndex, int32_t bytesPerPixel, uint8_t* out)
{
    const __m128i l = _mm_set1_epi16(int16_t(luma));
    const uint8_t* chroma = source + chromaIndex;
    const RgbLanes c = ColourLanes(l, ChromaTerms(_mm_set1_epi16(chroma[0]), _mm_set1_epi16(chroma[1])));
    uint8_t eight[24];
    StorePixels(c, bytesPerPixel, eight);
    std::memcpy(out, eight, size_t(bytesPerPixel));
}

} // namespace

void HalveLumaSse2(const uint8_t* luma, int32_t width, int32_t height, uint8_t* destination)
{
    const int32_t outWidth = width / 2;
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    // Sum of the even and odd bytes of two rows per 16-bit lane, shifted by 2.
    const auto blockAverages = [&](const uint8_t* top, const uint8_t* bottom) {
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom));
        const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(t, lowBytes), _mm_srli_epi16(t, 8)),
                                          _mm_add_epi16(_mm_and_si128(b, lowBytes), _mm_srli_epi16(b, 8)));
        return _mm_srli_epi16(sum, 2);
    };
    for (int32_t row = 0; row + 1 < height; row += 2)
    {
        const uint8_t* top = luma + size_t(row) * size_t(width);
        const uint8_t* bottom = top + width;
        uint8_t* out = destination + size_t(row / 2) * size_t(outWidth);
        int32_t x = 0;
        for (; x + 16 <= outWidth; x += 16)
        {
            const __m128i first = blockAverages(top + 2 * x, bottom + 2 * x);
            const __m128i second = blockAverages(top + 2 * x + 16, bottom + 2 * x + 16);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(first, second));
        }
        for (; x < outWidth; ++x)
            out[x] = uint8_t((top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1]) >> 2);
    }
}

void ConvertNv12ToRgbSse2(const uint8_t* source, int32_t width, int32_t height, bool half, int32_t bytesPerPixel,
                          uint8_t* destination)
{
    const uint8_t* chromaPlane = source + size_t(width) * size_t(height);
    const int32_t pairs = width / 2;
    const int32_t outWidth = half ? pairs : width;
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    for (int32_t row = 0; row + 1 < height; row += 2)
    {
        const uint8_t* top = source + size_t(row) * size_t(width);
        const uint8_t* bottom = top + width;
        const uint8_t* chroma = chromaPlane + size_t(row / 2) * size_t(width);
        const ptrdiff_t chromaOffset = chroma - source;
        if (half)
        {
            uint8_t* out = destination + size_t(row / 2) * size_t(outWidth) * size_t(bytesPerPixel);
            int32_t pair = 0;
            for (; pair + 8 <= pairs; pair += 8)
            {
                const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * pair));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * pair));
                const __m128i sum = _mm_add_epi16(_mm_add_epi16(_mm_and_si128(t, lowBytes), _mm_srli_epi16(t, 8)),
                                                  _mm_add_epi16(_mm_and_si128(b, lowBytes), _mm_srli_epi16(b, 8)));
                const __m128i uv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chroma + 2 * pair));
                const ChromaLanes terms = ChromaTerms(_mm_and_si128(uv, lowBytes), _mm_srli_epi16(uv, 8));
                StorePixels(ColourLanes(_mm_srli_epi16(sum, 2), terms), bytesPerPixel,
                            out + size_t(pair) * size_t(bytesPerPixel));
            }
            for (; pair < pairs; ++pair)
            {
                const int32_t x = 2 * pair;
                const int32_t luma = (top[x] + top[x + 1] + bottom[x] + bottom[x + 1]) >> 2;
                StoreOnePixel(source, luma, int32_t(chromaOffset) + x, bytesPerPixel,
                              out + size_t(pair) * size_t(bytesPerPixel));
            }
            continue;
        }
        uint8_t* outTop = destination + size_t(row) * size_t(outWidth) * size_t(bytesPerPixel);
        uint8_t* outBottom = outTop + size_t(outWidth) * size_t(bytesPerPixel);
        int32_t x = 0;
        for (; x + 8 <= 2 * pairs; x += 8)
        {
            // Four chroma pairs, each spread over its two columns.
            const __m128i uv = LoadEightBytes(chroma + x);
            const __m128i cb = _mm_and_si128(_mm_set1_epi32(0xFFFF), uv);
            const __m128i cr = _mm_srli_epi32(uv, 16);
            const __m128i cbLanes = _mm_or_si128(cb, _mm_slli_epi32(cb, 16));
            const __m128i crLanes = _mm_or_si128(cr, _mm_slli_epi32(cr, 16));
            const ChromaLanes terms = ChromaTerms(cbLanes, crLanes);
            StorePixels(ColourLanes(LoadEightBytes(top + x), terms), bytesPerPixel,
                        outTop + size_t(x) * size_t(bytesPerPixel));
            StorePixels(ColourLanes(LoadEightBytes(bottom + x), terms), bytesPerPixel,
                        outBottom + size_t(x) * size_t(bytesPerPixel));
        }
        for (; x < 2 * pairs; ++x)
        {
            const int32_t chromaIndex = int32_t(chromaOffset) + (x & ~1);
            StoreOnePixel(source, top[x], chromaIndex, bytesPerPixel, outTop + size_t(x) * size_t(bytesPerPixel));
            StoreOnePixel(source, bottom[x], chromaIndex, bytesPerPixel,
                          outBottom + size_t(x) * size_t(bytesPerPixel));
        }
    }
}

} // namespace ZEDI::Kit
