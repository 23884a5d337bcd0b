// libFuzzer target: any bytes as an image file loaded into a texture, the way
// downloaded images are: JPEG first, then PNG, else the placeholder. The
// decoded pixels are then read back through the texture.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tests/Fuzz/TextureFuzzSetup.h"

namespace
{
// A few header bytes can declare an image of up to 2^28 pixels, which the
// decoders then fill; inputs above this budget teach the fuzzer nothing new
// and would keep it far below a useful rate. The cap itself has unit tests.
constexpr uint64_t kPixelBudget = 1u << 18;

Texture2D* g_Texture = nullptr;

uint32_t BigEndian(const uint8_t* p, int bytes)
{
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// The size a PNG header or the first JPEG frame header declares; 0 when none is found.
uint64_t DeclaredPixels(const uint8_t* data, size_t size)
{
    if (size >= 24 && data[0] == 0x89 && data[1] == 'P')
        return static_cast<uint64_t>(BigEndian(data + 16, 4)) * BigEndian(data + 20, 4);
    for (size_t i = 0; i + 9 <= size; ++i)
    {
        const uint8_t marker = data[i + 1];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (data[i] == 0xFF && frame)
            return static_cast<uint64_t>(BigEndian(data + i + 5, 2)) * BigEndian(data + i + 7, 2);
    }
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_Texture = SetUpTextureFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (DeclaredPixels(data, size) > kPixelBudget)
        return 0;
    Texture2D* texture = g_Texture;
    if (LoadMemoryBufferIntoTexture(*texture, data, size, false, false))
    {
        std::vector<ColorRGBA32> pixels(static_cast<size_t>(texture->GetImageWidth()) * texture->GetImageHeight());
        texture->GetPixels32(0, pixels.data());
    }
    return 0;
}
