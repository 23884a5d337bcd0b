#pragma once
// The marker entries of a "ZEDIConfig" document: every "Marker" child of its
// first "Tracking" element that names a known kind with a usable size and an
// identifier or pattern file. Entries that fail any check are skipped
// silently; the rest of the document is still read.

#include <tinyxml.h>

#include <cstdint>

namespace ZEDI::Kit {

enum class MarkerConfigKind : int32_t { FrameId, SimpleId, Template };

struct MarkerConfigEntry {
    // Both point into the document and live as long as it.
    const char* name;
    const char* file;  // template markers only, else null
    MarkerConfigKind kind;
    int32_t id;  // 0 to 511 for frame and simple-ID markers
    float width;
    float height;
};

// Identifiers carry nine bits: 512 and above can never be decoded.
constexpr int32_t kMarkerIdCount = 512;

// The first "Tracking" child of the root "ZEDIConfig"; null when either is missing.
const TiXmlElement* FindTrackingElement(const TiXmlDocument& document);

// The next valid entry at or after element (a "Marker" element or null),
// written to entry; null when there is none.
const TiXmlElement* NextMarkerEntry(const TiXmlElement* element, MarkerConfigEntry* entry);

// Visits the valid entries under tracking in document order.
template <typename Visit>
void ForEachMarkerEntry(const TiXmlElement* tracking, Visit&& visit)
{
    MarkerConfigEntry entry{};
    const TiXmlElement* element = NextMarkerEntry(tracking->FirstChildElement("Marker"), &entry);
    while (element != nullptr) {
        visit(entry);
        element = NextMarkerEntry(element->NextSiblingElement("Marker"), &entry);
    }
}

}  // namespace ZEDI::Kit
