// Feeds arbitrary bytes to the compact binary document reader; what it
// accepts must be text the device-profile reader can take.

#include <cstddef>
#include <cstdint>

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Profiles/BinaryDocumentReader.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 20) {
        return 0;
    }
    KitMemoryStream* text = ZEDI::ConvertBinaryDocument(ZEDI::DeviceProfileTokens(), data, uint32_t(size));
    if (text == nullptr) {
        return 0;
    }
    text->AddRef();
    ZEDI::DeviceProfile* document = nullptr;
    {
        ZEDI::DeviceProfileReader reader(text);
        if (reader.Read(&document)) {
            document->AddRef();
            KitReleaseSlot(document);
        }
    }
    KitReleaseSlot(text);
    return 0;
}
