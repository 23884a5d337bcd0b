// libFuzzer target: any bytes as a marker configuration document, parsed the
// way the library parses its XML, then every marker entry read and checked
// against the rules the reader promises to keep.

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Markers/MarkerConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(size), 1);
    if (memory == nullptr) {
        return 0;
    }
    memory->AddRef();
    std::memcpy(memory->Data(), data, size);
    TiXmlDocument* document = ParseKitXmlMemory(memory);
    KitReleaseObject(memory);
    if (document == nullptr) {
        return 0;
    }
    if (const TiXmlElement* tracking = ZEDI::Kit::FindTrackingElement(*document)) {
        ZEDI::Kit::ForEachMarkerEntry(tracking, [](const ZEDI::Kit::MarkerConfigEntry& entry) {
            const bool template_ = entry.kind == ZEDI::Kit::MarkerConfigKind::Template;
            const bool idInRange = entry.id >= 0 && entry.id < ZEDI::Kit::kMarkerIdCount;
            if (entry.name == nullptr || !(entry.width > 0.0f) || !(entry.height > 0.0f) || !idInRange ||
                template_ != (entry.file != nullptr)) {
                std::abort();
            }
        });
    }
    KitReleasePtr(document);
    return 0;
}
