// libFuzzer target: any bytes as the stored form of a Texture2D. When the
// read accepts them, the texture is uploaded (power-of-two copies included)
// to a device that keeps nothing, every level is read back as RGBA32, and
// level 0 is encoded to PNG.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Serialize/TransferUtility.h"
#include "Tests/Fuzz/TextureFuzzSetup.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
Texture2D* g_Texture = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetGfxDevice(new RecordingGfxDevice());
    g_Texture = SetUpTextureFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dynamic_array<uint8_t> bytes;
    bytes.assign(data, data + size);
    Texture2D* texture = g_Texture;
    ReadObjectFromBytes(*texture, bytes, 0);
    texture->CheckConsistency();
    texture->AfterLoad(0);
    if (texture->GetRawImageData() != nullptr)
    {
        for (int level = 0; level < texture->GetMipmapCount(); ++level)
        {
            const int width = std::max(1, texture->GetImageWidth() >> level);
            const int height = std::max(1, texture->GetImageHeight() >> level);
            std::vector<ColorRGBA32> pixels(static_cast<size_t>(width) * height);
            texture->GetPixels32(level, pixels.data());
        }
        std::vector<uint8_t> png;
        texture->EncodeToPNG(png);
    }
    return 0;
}
