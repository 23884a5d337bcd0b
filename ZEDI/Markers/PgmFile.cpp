#include "ZEDI/Markers/PgmFile.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Platform/KitPgmReader.h"

#include <cstdio>
#include <vector>

namespace ZEDI::Kit {

bool WritePgm(const char* path, const uint8_t* pixels, int32_t width, int32_t height)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    std::fprintf(file, "P5\n# Created by MarkerTracker\n%d %d\n255\n", width, height);
    if (width > 0 && height > 0) {
        std::fwrite(pixels, 1, size_t(width) * size_t(height), file);
    }
    std::fclose(file);
    return true;
}

bool WritePgmImage(const char* path, const KitImage& image)
{
    if (image.Format() != kKitPixelGrey8) {
        return false;
    }
    return WritePgm(path, image.Data(), image.Width(), image.Height());
}

KitImage* ReadPgm(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    uint8_t block[4096];
    for (size_t got = 0; (got = std::fread(block, 1, sizeof(block), file)) > 0;) {
        bytes.insert(bytes.end(), block, block + got);
    }
    std::fclose(file);
    KitPgmLayout layout;
    if (!KitReadPgmLayout(bytes.data(), bytes.size(), &layout)) {
        return nullptr;
    }
    KitImage* image = KitImage::Create(KitImageSize{layout.width, layout.height}, kKitPixelGrey8, 16);
    if (image == nullptr) {
        return nullptr;
    }
    image->AddRef();
    if (!KitReadPgmPixels(bytes.data(), bytes.size(), layout, image->Data())) {
        KitReleaseObject(image);
        return nullptr;
    }
    return image;
}

}  // namespace ZEDI::Kit
