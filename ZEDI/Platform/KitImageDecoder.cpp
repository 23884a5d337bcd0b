#include "ZEDI/Platform/KitImageDecoder.h"

#include "ZEDI/Platform/KitCameraImage.h"
#include "ZEDI/Platform/KitPixelFormat.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Platform/KitPlatformImageDecoder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kPgmLargestSide = 100000;
constexpr int kLongestAsciiNumber = 15;

int Fail(int32_t code)
{
    KitSetError(code);
    return -1;
}

bool IsSupportedAlignment(uint32_t alignment)
{
    return alignment >= 1 && alignment <= 256 && (alignment & (alignment - 1)) == 0;
}

// Where the pixels go: a new buffer, or the caller's when it is big enough
// (a caller buffer is never written past its size).
uint8_t* Destination(const KitCameraImage& image, bool allocate, uint64_t length, uint32_t alignment)
{
    if (allocate) {
        return static_cast<uint8_t*>(KitSystemAlignedAlloc(size_t(length), alignment));
    }
    return image.bufferSize >= length ? image.pixels : nullptr;
}

int DecodeWithPlatform(KitCameraImage& image, const uint8_t* bytes, size_t length, const KitPlatformImageInfo& info,
                       bool allocate, uint32_t alignment, bool headerOnly)
{
    if (info.length > UINT32_MAX) {
        return Fail(kKitErrorInvalidState);
    }
    image.width = info.width;
    image.height = info.height;
    image.format = info.format;
    if (headerOnly) {
        image.bufferSize = uint32_t(info.length);
        return 0;
    }
    uint8_t* destination = Destination(image, allocate, info.length, alignment);
    if (destination == nullptr) {
        return Fail(allocate ? kKitErrorFailed : kKitErrorInvalidState);
    }
    if (!KitPlatformImageDecode(bytes, length, info, destination)) {
        if (allocate) {
            KitSystemAlignedFree(destination);
        }
        return Fail(kKitErrorInvalidState);
    }
    image.pixels = destination;
    image.bufferSize = uint32_t(info.length);
    return 0;
}

// The offset just after the next line end at or after offset; length when
// there is none.
size_t NextLine(const uint8_t* bytes, size_t length, size_t offset)
{
    const void* end = offset < length ? std::memchr(bytes + offset, '\n', length - offset) : nullptr;
    return end != nullptr ? size_t(static_cast<const uint8_t*>(end) - bytes) + 1 : length;
}

struct PgmHeader {
    bool binary;
    int32_t width;
    int32_t height;
    size_t dataOffset;
};

bool ReadPgmHeader(const uint8_t* bytes, size_t length, PgmHeader& header)
{
    if (length < 2 || bytes[0] != 'P' || (bytes[1] != '5' && bytes[1] != '2')) {
        return false;
    }
    header.binary = bytes[1] == '5';
    const size_t comment = NextLine(bytes, length, 0);
    const size_t sizeLine = NextLine(bytes, length, comment);
    const size_t maximumLine = NextLine(bytes, length, sizeLine);
    if (maximumLine >= length) {
        return false;
    }
    // The size line is copied so that the scan stops at its end.
    char sizeText[64] = {};
    std::memcpy(sizeText, bytes + sizeLine, std::min(maximumLine - sizeLine, sizeof(sizeText) - 1));
    if (std::sscanf(sizeText, "%d %d", &header.width, &header.height) != 2) {
        return false;
    }
    if (header.width < 0 || header.width > kPgmLargestSide || header.height < 0 || header.height > kPgmLargestSide) {
        return false;
    }
    if (length - maximumLine < 3 || std::memcmp(bytes + maximumLine, "255", 3) != 0) {
        return false;
    }
    header.dataOffset = NextLine(bytes, length, maximumLine);
    return true;
}

// count decimal numbers of at most 15 digits, separated by anything else;
// false when the data ends first.
bool ReadAsciiPixels(const uint8_t* bytes, size_t length, uint8_t* destination, uint64_t count)
{
    size_t offset = 0;
    for (uint64_t i = 0; i < count; ++i) {
        while (offset < length && (bytes[offset] < '0' || bytes[offset] > '9')) {
            ++offset;
        }
        if (offset == length) {
            return false;
        }
        uint64_t value = 0;
        for (int digits = 0; digits < kLongestAsciiNumber && offset < length && bytes[offset] >= '0' &&
                             bytes[offset] <= '9';
             ++digits, ++offset) {
            value = value * 10 + uint64_t(bytes[offset] - '0');
        }
        destination[i] = uint8_t(value);
    }
    return true;
}

int DecodePgm(KitCameraImage& image, const uint8_t* bytes, size_t length, bool allocate, uint32_t alignment,
              bool headerOnly)
{
    PgmHeader header{};
    if (!ReadPgmHeader(bytes, length, header)) {
        return Fail(kKitErrorInvalidState);
    }
    const uint64_t size = uint64_t(header.width) * uint64_t(header.height);
    if (size > UINT32_MAX) {
        return Fail(kKitErrorInvalidState);
    }
    if (!headerOnly) {
        const uint8_t* data = bytes + header.dataOffset;
        const size_t available = length - header.dataOffset;
        if (header.binary && available < size) {
            return Fail(kKitErrorInvalidState);
        }
        uint8_t* destination = Destination(image, allocate, size, alignment);
        if (destination == nullptr) {
            return Fail(kKitErrorInvalidState);
        }
        if (header.binary) {
            std::memcpy(destination, data, size_t(size));
        } else if (!ReadAsciiPixels(data, available, destination, size)) {
            if (allocate) {
                KitSystemAlignedFree(destination);
            }
            return Fail(kKitErrorInvalidState);
        }
        image.pixels = destination;
    }
    image.bufferSize = uint32_t(size);
    image.format = kKitPixelGrey8;
    image.width = header.width;
    image.height = header.height;
    image.stride = header.width;
    return 0;
}

}  // namespace

int KitDecodeImage(KitCameraImage* image, const void* bytes, uint64_t length, uint32_t, int allocate,
                   uint32_t alignment, int headerOnly)
{
    const size_t used = size_t(uint32_t(length));
    if (!IsSupportedAlignment(alignment) || bytes == nullptr || used == 0) {
        return Fail(kKitErrorInvalidState);
    }
    if (image == nullptr) {
        return Fail(kKitErrorInvalidArgument);
    }
    if (image->pixels == nullptr && allocate == 0 && headerOnly == 0) {
        return Fail(kKitErrorInvalidState);
    }
    const auto* data = static_cast<const uint8_t*>(bytes);
    KitPlatformImageInfo info{};
    if (KitPlatformImageReadHeader(data, used, info)) {
        return DecodeWithPlatform(*image, data, used, info, allocate != 0, alignment, headerOnly != 0);
    }
    return DecodePgm(*image, data, used, allocate != 0, alignment, headerOnly != 0);
}
