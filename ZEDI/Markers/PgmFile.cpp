#include "ZEDI/Markers/PgmFile.h"

#include "ZEDI/Base/KitImage.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr int32_t kMaxPgmSide = 100000;
constexpr int32_t kLineBufferSize = 128;
constexpr int32_t kMaxDigits = 15;

// Bytes left from the current position, or -1 when the file cannot tell.
int64_t RemainingBytes(std::FILE* file)
{
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) {
        return -1;
    }
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, position, SEEK_SET) != 0) {
        return -1;
    }
    return int64_t(end) - position;
}

int64_t ReadDecimalPixels(std::FILE* file, uint8_t* pixels, int64_t count)
{
    int64_t stored = 0;
    int c = std::fgetc(file);
    while (stored < count && c != EOF) {
        if (!std::isdigit(c)) {
            c = std::fgetc(file);
            continue;
        }
        char digits[kMaxDigits + 1];
        int32_t length = 0;
        while (c != EOF && std::isdigit(c) && length < kMaxDigits) {
            digits[length++] = char(c);
            c = std::fgetc(file);
        }
        digits[length] = '\0';
        pixels[stored++] = uint8_t(std::strtoll(digits, nullptr, 10));
    }
    return stored;
}

}  // namespace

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

int32_t ReadPgmLine(std::FILE* file, char* buffer, int32_t size, bool skipComments)
{
    if (size == 0) {
        return 0;
    }
    int32_t stored = 0;
    bool inComment = false;
    while (stored < size - 1) {
        const int c = std::fgetc(file);
        if (c == EOF || c == '\n') {
            break;
        }
        if (skipComments && c == '#') {
            inComment = true;
        }
        if (!inComment) {
            buffer[stored++] = char(c);
        }
    }
    buffer[stored] = '\0';
    return stored;
}

KitImage* ReadPgmFile(std::FILE* file)
{
    char line[kLineBufferSize];
    ReadPgmLine(file, line, kLineBufferSize, true);
    if (line[0] != 'P' || (line[1] != '5' && line[1] != '2')) {
        return nullptr;
    }
    const bool binary = line[1] == '5';
    int32_t width = -1;
    int32_t height = -1;
    while (ReadPgmLine(file, line, kLineBufferSize, true) == 0) {
        if (std::feof(file)) {
            return nullptr;
        }
    }
    if (std::sscanf(line, "%d %d", &width, &height) != 2 || width < 0 || width > kMaxPgmSide || height < 0 ||
        height > kMaxPgmSide) {
        return nullptr;
    }
    ReadPgmLine(file, line, kLineBufferSize, true);
    if (std::strncmp(line, "255", 3) != 0) {
        return nullptr;
    }
    // Every pixel takes at least one byte of the file, so a header claiming
    // more pixels than the file holds is refused before any block is taken.
    const int64_t count = int64_t(width) * height;
    const int64_t remaining = RemainingBytes(file);
    if (remaining < 0 || remaining < count) {
        return nullptr;
    }
    KitImage* image = KitImage::Create(KitImageSize{width, height}, kKitPixelGrey8, 16);
    if (image == nullptr) {
        return nullptr;
    }
    image->AddRef();
    const int64_t read =
        binary ? int64_t(std::fread(image->Data(), 1, size_t(count), file)) : ReadDecimalPixels(file, image->Data(), count);
    if (read != count) {
        KitReleaseObject(image);
        return nullptr;
    }
    return image;
}

KitImage* ReadPgm(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    KitImage* image = ReadPgmFile(file);
    std::fclose(file);
    return image;
}

}  // namespace ZEDI::Kit
