// libFuzzer target: any bytes as a marker configuration document, parsed the
// way the library parses its XML, then every marker entry read and checked
// against the rules the reader promises to keep.

#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Markers/MarkerConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > (1u << 20)) {
        return 0;
    }
    TiXmlDocument* document = ParseKitXmlBytes(data, size);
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
