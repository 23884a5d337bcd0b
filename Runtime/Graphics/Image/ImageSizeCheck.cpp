#include "Runtime/Graphics/Image/ImageCodecs.h"

#include "Runtime/Utilities/AvailableMemory.h"
#include "Runtime/Utilities/LogAssert.h"

std::string DecodedImageRefusal(const char* kind, long long width, long long height, uint64_t availableMB)
{
    const long long pixels = width * height;
    if (pixels >= kMaxDecodedImagePixels)
        return FormatString("A %lld x %lld %s image has more than the %lld pixels an image may decode to; it is not "
                            "decoded.",
                            width, height, kind, kMaxDecodedImagePixels);
    const uint64_t neededMB = (static_cast<uint64_t>(pixels) * kImageLoadBytesPerPixel) >> 20;
    if (availableMB != 0 && neededMB > availableMB)
        return FormatString("A %lld x %lld %s image needs about %llu MB to load, more than the %llu MB this machine has "
                            "free; it is not decoded.",
                            width, height, kind, static_cast<unsigned long long>(neededMB),
                            static_cast<unsigned long long>(availableMB));
    return std::string();
}

bool DecodedImageFits(const char* kind, long long width, long long height)
{
    const std::string refusal = DecodedImageRefusal(kind, width, height, AvailableMemoryMB());
    if (!refusal.empty())
        ErrorString(refusal);
    return refusal.empty();
}
