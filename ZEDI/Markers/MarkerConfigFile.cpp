#include "ZEDI/Markers/MarkerConfigFile.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ZEDI::Kit {

namespace {

bool ReadKind(const char* text, MarkerConfigKind* kind)
{
    if (text == nullptr) {
        return false;
    }
    if (std::strcmp(text, "id-frame") == 0) {
        *kind = MarkerConfigKind::FrameId;
    } else if (std::strcmp(text, "id-simple") == 0) {
        *kind = MarkerConfigKind::SimpleId;
    } else if (std::strcmp(text, "template") == 0) {
        *kind = MarkerConfigKind::Template;
    } else {
        return false;
    }
    return true;
}

// Both numbers must be read and above 0; NaN fails the comparison.
bool ReadSize(const char* text, float* width, float* height)
{
    if (text == nullptr || std::sscanf(text, "%f %f", width, height) != 2) {
        return false;
    }
    return *width > 0.0f && *height > 0.0f;
}

// Negative identifiers, taken as unsigned, are beyond the range too.
bool ReadId(const char* text, int32_t* id)
{
    if (text == nullptr) {
        return false;
    }
    const int value = std::atoi(text);
    if (uint32_t(value) >= uint32_t(kMarkerIdCount)) {
        return false;
    }
    *id = value;
    return true;
}

bool ReadEntry(const TiXmlElement& element, MarkerConfigEntry* entry)
{
    entry->name = element.Attribute("name");
    entry->file = nullptr;
    entry->id = 0;
    if (entry->name == nullptr || !ReadKind(element.Attribute("type"), &entry->kind) ||
        !ReadSize(element.Attribute("size"), &entry->width, &entry->height)) {
        return false;
    }
    if (entry->kind == MarkerConfigKind::Template) {
        entry->file = element.Attribute("file");
        return entry->file != nullptr;
    }
    return ReadId(element.Attribute("id"), &entry->id);
}

}  // namespace

const TiXmlElement* FindTrackingElement(const TiXmlDocument& document)
{
    const TiXmlElement* root = document.FirstChildElement("ZEDIConfig");
    return root != nullptr ? root->FirstChildElement("Tracking") : nullptr;
}

const TiXmlElement* NextMarkerEntry(const TiXmlElement* element, MarkerConfigEntry* entry)
{
    while (element != nullptr && !ReadEntry(*element, entry)) {
        element = element->NextSiblingElement("Marker");
    }
    return element;
}

}  // namespace ZEDI::Kit
