#include "ZEDI/ImageTargets/DataSets/ConfigInfoFile.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Features/TargetInfoMap.h"

#include <cstdio>
#include <tinyxml.h>

namespace {

bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

bool ReadVersion(const char* text, int32_t* major, int32_t* minor)
{
    std::sscanf(text, "%i.%i", major, minor);
    return *major <= kSupportedDataSetVersion;
}

bool ReadTarget(const TiXmlElement& element, TargetInfoMap* map)
{
    const char* name = element.Attribute("name");
    const char* version = element.Attribute("version");
    if (IsEmpty(name) || IsEmpty(version)) {
        return false;
    }
    TargetInfo info;
    info.key = KitString(name);
    info.name = KitString(name);
    info.versionMajor = -1;
    info.versionMinor = -1;
    if (!ReadVersion(version, &info.versionMajor, &info.versionMinor)) {
        return false;
    }
    const char* targetId = element.Attribute("targetId");
    if (IsEmpty(targetId)) {
        GetKitLogger()->ErrorFormat(
            "Dataset not loaded successfully. Target %s has invalid ID. Please re-download your dataset.", name);
        return false;
    }
    info.targetIdentifier = KitString(targetId);
    if (const TiXmlElement* unpadded = element.FirstChildElement("UnpaddedImage")) {
        const char* size = unpadded->Attribute("size");
        if (!IsEmpty(size)) {
            std::sscanf(size, "%i %i", &info.unpaddedWidth, &info.unpaddedHeight);
        }
    }
    map->Put(info);
    return true;
}

bool ReadDocument(const TiXmlDocument& document, TargetInfoMap* map)
{
    const TiXmlElement* root = document.FirstChildElement("ZEDIInfo");
    const TiXmlElement* targetSet = root != nullptr ? root->FirstChildElement("TargetSet") : nullptr;
    const char* version = targetSet != nullptr ? targetSet->Attribute("version") : nullptr;
    int32_t major = 0;
    int32_t minor = 0;
    if (version == nullptr || !ReadVersion(version, &major, &minor)) {
        return false;
    }
    for (const TiXmlElement* target = targetSet->FirstChildElement("ImageTarget"); target != nullptr;
         target = target->NextSiblingElement("ImageTarget")) {
        if (!ReadTarget(*target, map)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool ReadConfigInfo(KitStream* stream, TargetInfoMap* map, TiXmlDocument** document)
{
    KitReleasePtr(*document);
    if (stream == nullptr) {
        return false;
    }
    *document = ParseKitXmlStream(*stream);
    if (*document == nullptr) {
        return false;
    }
    if (!ReadDocument(**document, map)) {
        KitReleasePtr(*document);
        return false;
    }
    return true;
}
