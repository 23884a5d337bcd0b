#include "ZEDI/Graph/KitReadPgm.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Platform/KitPgmReader.h"

#include <vector>

namespace {

constexpr uint32_t kPgmAlignment = 16;

bool ReadWholeStream(KitStream* stream, std::vector<uint8_t>& bytes)
{
    bytes.resize(stream->GetSize());
    return bytes.empty() || stream->Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
}

}  // namespace

int KitReadPgm(const KitNamedValue& name, KitImage8* image)
{
    if (image == nullptr) {
        return 0;
    }
    KitStream* stream = GetKitStorageManager()->Open(name, 0);
    if (stream == nullptr) {
        return 0;
    }
    std::vector<uint8_t> bytes;
    const bool read = ReadWholeStream(stream, bytes);
    KitRelease(stream);
    KitPgmLayout layout;
    if (!read || !KitReadPgmLayout(bytes.data(), bytes.size(), &layout)) {
        return 0;
    }
    const size_t count = size_t(layout.width) * size_t(layout.height);
    auto* pixels = static_cast<uint8_t*>(KitBufferAlloc(count == 0 ? 1 : count, kPgmAlignment));
    if (pixels == nullptr) {
        return 0;
    }
    if (!KitReadPgmPixels(bytes.data(), bytes.size(), layout, pixels)) {
        KitBufferFree(pixels);
        return 0;
    }
    if (image->ownsData != 0 && image->data != nullptr) {
        KitBufferFree(image->data);
    }
    image->data = pixels;
    image->width = layout.width;
    image->height = layout.height;
    image->ownsData = 1;
    image->alignment = LowestSetBitFlag(reinterpret_cast<uintptr_t>(pixels));
    return 1;
}
