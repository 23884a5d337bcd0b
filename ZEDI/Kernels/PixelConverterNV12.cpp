#include "ZEDI/Kernels/PixelConverterNV12.h"

#include "ZEDI/Kernels/KernelIsa.h"
#include "ZEDI/Kernels/PixelConverterNV12Forms.h"
#include "ZEDI/Kernels/StageTimers.h"

#include <cstring>

namespace ZEDI::Kit
{

namespace {

constexpr int32_t kTableSize = 256;

std::unique_ptr<int16_t[]> BuildProductTable(int32_t offset, float factor)
{
    // Products in single precision, truncated toward zero.
    std::unique_ptr<int16_t[]> table(new int16_t[kTableSize]);
    for (int32_t i = 0; i < kTableSize; ++i)
        table[i] = int16_t(int32_t(float(i - offset) * factor));
    return table;
}

struct Rgb565Writer
{
    static constexpr int32_t kBytesPerPixel = 2;
    static void Write(uint8_t* out, uint8_t r, uint8_t g, uint8_t b)
    {
        const uint16_t pixel = uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        out[0] = uint8_t(pixel & 0xFF);
        out[1] = uint8_t(pixel >> 8);
    }
};

struct Rgb888Writer
{
    static constexpr int32_t kBytesPerPixel = 3;
    static void Write(uint8_t* out, uint8_t r, uint8_t g, uint8_t b)
    {
        out[0] = r;
        out[1] = g;
        out[2] = b;
    }
};

struct ChromaTerms
{
    int32_t red, green, blue;
};

inline ChromaTerms ChromaOf(const PixelConverterNV12::Tables& t, uint8_t cb, uint8_t cr)
{
    return {t.crToR[cr], t.cbToG[cb] + t.crToG[cr], t.cbToB[cb]};
}

template <typename Writer>
inline void WritePixel(const PixelConverterNV12::Tables& t, uint8_t* out, int32_t luma, ChromaTerms chroma)
{
    const int32_t y = t.luma[luma];
    Writer::Write(out, t.clamp[y + chroma.red], t.clamp[y + chroma.green], t.clamp[y + chroma.blue]);
}

// Two luma rows and one chroma row per step, one chroma pair (two columns)
// at a time; an odd last row or column is left out rather than read past.
template <typename Writer>
void ConvertToRgb(const PixelConverterNV12::Tables& t, const uint8_t* source, int32_t width, int32_t height,
                  bool half, uint8_t* destination)
{
    const uint8_t* chromaPlane = source + size_t(width) * size_t(height);
    const int32_t pairs = width / 2;
    const int32_t outWidth = half ? width / 2 : width;
    for (int32_t row = 0; row + 1 < height; row += 2)
    {
        const uint8_t* top = source + size_t(row) * size_t(width);
        const uint8_t* bottom = top + width;
        const uint8_t* chroma = chromaPlane + size_t(row / 2) * size_t(width);
        if (half)
        {
            uint8_t* out = destination + size_t(row / 2) * size_t(outWidth) * Writer::kBytesPerPixel;
            for (int32_t pair = 0; pair < pairs; ++pair)
            {
                const int32_t x = 2 * pair;
                const int32_t luma = (top[x] + top[x + 1] + bottom[x] + bottom[x + 1]) >> 2;
                WritePixel<Writer>(t, out + pair * Writer::kBytesPerPixel, luma,
                                   ChromaOf(t, chroma[x], chroma[x + 1]));
            }
            continue;
        }
        uint8_t* outTop = destination + size_t(row) * size_t(outWidth) * Writer::kBytesPerPixel;
        uint8_t* outBottom = outTop + size_t(outWidth) * Writer::kBytesPerPixel;
        for (int32_t pair = 0; pair < pairs; ++pair)
        {
            const int32_t x = 2 * pair;
            const ChromaTerms terms = ChromaOf(t, chroma[x], chroma[x + 1]);
            WritePixel<Writer>(t, outTop + x * Writer::kBytesPerPixel, top[x], terms);
            WritePixel<Writer>(t, outTop + (x + 1) * Writer::kBytesPerPixel, top[x + 1], terms);
            WritePixel<Writer>(t, outBottom + x * Writer::kBytesPerPixel, bottom[x], terms);
            WritePixel<Writer>(t, outBottom + (x + 1) * Writer::kBytesPerPixel, bottom[x + 1], terms);
        }
    }
}

bool IsFullScale(KitScale scale)
{
    return scale.x == 1.0f && scale.y == 1.0f;
}

bool IsHalfScale(KitScale scale)
{
    return scale.x == 0.5f && scale.y == 0.5f;
}

} // namespace

void HalveLumaScalar(const uint8_t* luma, int32_t width, int32_t height, uint8_t* destination)
{
    const int32_t outWidth = width / 2;
    for (int32_t row = 0; row + 1 < height; row += 2)
    {
        const uint8_t* top = luma + size_t(row) * size_t(width);
        const uint8_t* bottom = top + width;
        uint8_t* out = destination + size_t(row / 2) * size_t(outWidth);
        for (int32_t x = 0; x < outWidth; ++x)
            out[x] = uint8_t((top[2 * x] + top[2 * x + 1] + bottom[2 * x] + bottom[2 * x + 1]) >> 2);
    }
}

PixelConverterNV12::PixelConverterNV12()
    : m_clampBlock(new uint8_t[kClampHighest - kClampLowest + 1])
    , m_crToR(BuildProductTable(128, 1.596f))
    , m_cbToB(BuildProductTable(128, 2.018f))
    , m_crToG(BuildProductTable(128, -0.813f))
    , m_cbToG(BuildProductTable(128, -0.391f))
    , m_luma(BuildProductTable(16, 1.164f))
{
    for (int32_t k = kClampLowest; k <= kClampHighest; ++k)
        m_clampBlock[k - kClampLowest] = uint8_t(k <= 0 ? 0 : (k >= 255 ? 255 : k));
}

PixelConverterNV12::Tables PixelConverterNV12::GetTables() const
{
    return {m_clampBlock.get() - kClampLowest, m_crToR.get(), m_cbToB.get(), m_crToG.get(), m_cbToG.get(),
            m_luma.get()};
}

bool PixelConverterNV12::IsSupported(uint32_t sourceFormat, uint32_t destinationFormat, KitScale scale) const
{
    if (sourceFormat != kPixelFormatNv12)
        return false;
    switch (destinationFormat)
    {
    case kPixelFormatGreyscale:
    case kPixelFormatRgb565:
    case kPixelFormatRgb888:
        return IsFullScale(scale) || IsHalfScale(scale);
    case kPixelFormatNv12:
        return IsFullScale(scale);
    default:
        return false;
    }
}

int32_t PixelConverterNV12::Convert(uint32_t destinationFormat, const uint8_t* source, int32_t width,
                                    int32_t height, KitScale scale, uint8_t* destination) const
{
    StageTimerStart(kStageTimerPixelConversion);
    const bool half = IsHalfScale(scale);
    const KernelIsa isa = ActiveKernelIsa();
    const bool vector = isa != KernelIsa::Scalar;
    const auto convertToRgb = isa >= KernelIsa::Avx2 ? &ConvertNv12ToRgbAvx2 : &ConvertNv12ToRgbSse2;
    const size_t lumaBytes = size_t(width) * size_t(height);
    int32_t result = 1;
    switch (destinationFormat)
    {
    case kPixelFormatGreyscale:
        if (half && vector)
            HalveLumaSse2(source, width, height, destination);
        else if (half)
            HalveLumaScalar(source, width, height, destination);
        else
            std::memcpy(destination, source, lumaBytes);
        break;
    case kPixelFormatRgb565:
        if (vector)
            convertToRgb(source, width, height, half, Rgb565Writer::kBytesPerPixel, destination);
        else
            ConvertToRgb<Rgb565Writer>(GetTables(), source, width, height, half, destination);
        break;
    case kPixelFormatRgb888:
        if (vector)
            convertToRgb(source, width, height, half, Rgb888Writer::kBytesPerPixel, destination);
        else
            ConvertToRgb<Rgb888Writer>(GetTables(), source, width, height, half, destination);
        break;
    case kPixelFormatNv12:
        std::memcpy(destination, source, lumaBytes + lumaBytes / 2);
        break;
    default:
        result = 0;
        break;
    }
    StageTimerStop(kStageTimerPixelConversion);
    return result;
}

} // namespace ZEDI::Kit
