// Feeds arbitrary bytes to the device-profile reader; an accepted document
// must keep its lists within their slots.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20) {
        return 0;
    }
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(size), 1);
    if (stream == nullptr) {
        return 0;
    }
    stream->AddRef();
    if (size != 0) {
        std::memcpy(stream->Data(), data, size);
    }
    ZEDI::Kit::DeviceProfile* document = nullptr;
    {
        ZEDI::Kit::DeviceProfileReader reader(stream);
        if (reader.Read(&document)) {
            document->AddRef();
            for (const auto& set : document->performanceSets) {
                if (set->modeCount < 0 || uint32_t(set->modeCount) > ZEDI::Kit::kPerformanceSetMaxModes) {
                    std::abort();
                }
            }
            for (const auto& entry : document->cameraEntries) {
                if (entry->directionCount < 1 || uint32_t(entry->directionCount) > ZEDI::Kit::kCameraEntryMaxDirections) {
                    std::abort();
                }
            }
            KitReleaseSlot(document);
        }
    }
    KitReleaseSlot(stream);
    return 0;
}
