#include "Runtime/GfxDevice/TextureUploadPixels.h"

#include <algorithm>
#include <cstring>

#include "Platform/Blit/Blitter.h"
#include "Platform/Blit/DXTDecoder.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Graphics/Image/PVRTCDecoder.h"

namespace
{
constexpr uint8_t kUndecodedLevelGrey = 128;

void DecompressDXT(Blit::DXTKind kind, int width, int height, const uint8_t* source, uint8_t* destination)
{
    const int blockColumns = (width + 3) / 4;
    const int blockRows = (height + 3) / 4;
    uint8_t block[16 * 4];
    for (int blockRow = 0; blockRow < blockRows; ++blockRow)
        for (int blockColumn = 0; blockColumn < blockColumns; ++blockColumn)
        {
            Blit::DecodeDXTBlock(kind, source, block);
            source += Blit::DXTBlockBytes(kind);
            // Levels below 4 x 4 keep only the block's top-left corner.
            const int columns = std::min(4, width - blockColumn * 4);
            const int rows = std::min(4, height - blockRow * 4);
            for (int row = 0; row < rows; ++row)
            {
                uint8_t* out = destination + ((static_cast<size_t>(blockRow) * 4 + row) * width + blockColumn * 4) * 4;
                std::memcpy(out, block + row * 16, static_cast<size_t>(columns) * 4);
            }
        }
}

// GL's 4:4:4:4 type has red in the top nibble; the engine's ARGB4444 has alpha there.
Blit::PixelFormat GetUploadPixelFormat(int format)
{
    if (format == kTexFormatARGB4444)
        return Blit::PixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F);
    return GetImagePixelFormat(format);
}

uint8_t* GrowScratch(std::vector<uint8_t>& scratch, size_t bytes)
{
    if (scratch.size() < bytes)
        scratch.resize(bytes);
    return scratch.data();
}
}

const char* GetDecompressionWarning(int format)
{
    if (format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4)
        return "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    if (format >= kTexFormatDXT1 && format <= kTexFormatDXT5)
        return "WARNING: DXT texture format is not supported, decompressing texture\n";
    if (format == kTexFormatETC_RGB4)
        return "WARNING: ETC texture format is not supported, decompressing texture\n";
    if (format == kTexFormatATC_RGB4 || format == kTexFormatATC_RGBA8)
        return "WARNING: ATC texture format is not supported, decompressing texture\n";
    return nullptr;
}

bool DecompressTextureLevel(int format, int width, int height, const uint8_t* source, uint8_t* destination)
{
    if (source == nullptr || destination == nullptr || width <= 0 || height <= 0)
        return false;
    switch (format)
    {
    case kTexFormatDXT1: DecompressDXT(Blit::DXTKind::kDXT1, width, height, source, destination); return true;
    case kTexFormatDXT3: DecompressDXT(Blit::DXTKind::kDXT3, width, height, source, destination); return true;
    case kTexFormatDXT5: DecompressDXT(Blit::DXTKind::kDXT5, width, height, source, destination); return true;
    default: return DecompressPVRTC(format, width, height, source, destination);
    }
}

bool NeedsUploadConversion(int sourceFormat, int uploadFormat, bool decompress)
{
    return !decompress && (uploadFormat != sourceFormat || uploadFormat == kTexFormatARGB4444);
}

const uint8_t* PrepareTextureUploadLevel(const uint8_t* source, int width, int height, int sourceFormat,
                                         int uploadFormat, bool decompress, std::vector<uint8_t>& scratch)
{
    if (source == nullptr)
        return nullptr;
    if (decompress)
    {
        // Sized for whole blocks, so one buffer serves every smaller level.
        const size_t pixels = static_cast<size_t>(std::max(width, 4)) * std::max(height, 4);
        uint8_t* decoded = GrowScratch(scratch, pixels * 4);
        if (!DecompressTextureLevel(sourceFormat, width, height, source, decoded))
        {
            std::fill_n(decoded, pixels * 4, kUndecodedLevelGrey);
            for (size_t pixel = 0; pixel < pixels; ++pixel)
                decoded[pixel * 4 + 3] = 255;
        }
        return decoded;
    }
    if (!NeedsUploadConversion(sourceFormat, uploadFormat, false))
        return source;
    const Blit::PixelFormat from = GetImagePixelFormat(sourceFormat);
    const Blit::PixelFormat to = GetUploadPixelFormat(uploadFormat);
    if (!from.IsValid() || !to.IsValid())
        return nullptr;
    uint8_t* converted = GrowScratch(scratch, static_cast<size_t>(width) * height * to.BytesPerPixel());
    const Blit::Surface sourceSurface{width, height, width * from.BytesPerPixel(), from, const_cast<uint8_t*>(source)};
    const Blit::Surface destinationSurface{width, height, width * to.BytesPerPixel(), to, converted};
    return Blit::BlitSurface(sourceSurface, destinationSurface, Blit::BlitMode::kCopy) ? converted : nullptr;
}
