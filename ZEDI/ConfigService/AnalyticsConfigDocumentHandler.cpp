#include "ZEDI/ConfigService/AnalyticsConfigDocumentHandler.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/ConfigService/BinaryDocumentReader.h"
#include "ZEDI/ConfigService/ConfigDocument.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ZEDI::Kit {

namespace {

bool IsPolicyElement(uint8_t code)
{
    return code == kAnalyticsElementLogging || code == kAnalyticsElementUpload ||
           code == kAnalyticsElementMeasurement;
}

int32_t LeadingInteger(const char* text)
{
    const long value = std::strtol(text, nullptr, 10);
    return int32_t(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool ReadPolicyElement(const TiXmlElement* element, AnalyticsConfig& config)
{
    const uint8_t code = AnalyticsConfigElementCode(element->Value());
    if (code == kAnalyticsElementUnknown) {
        return false;
    }
    bool read = true;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const AnalyticsConfigKey* key = FindAnalyticsConfigKey(attribute->Name());
        if (key == nullptr) {
            read = false;
            continue;
        }
        if (key->element == code && key->valueType == kAnalyticsValueInteger) {
            *config.IntegerField(*key) = LeadingInteger(attribute->Value());
        }
    }
    return read && element->FirstChildElement() == nullptr;
}

bool ReadRootElement(const TiXmlElement* element, AnalyticsConfig& config)
{
    if (AnalyticsConfigElementCode(element->Value()) == kAnalyticsElementUnknown) {
        return false;
    }
    bool read = false;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const AnalyticsConfigKey* key = FindAnalyticsConfigKey(attribute->Name());
        if (key != nullptr && key->element == kAnalyticsElementRoot && key->valueType == kAnalyticsValueReal) {
            config.version = float(std::strtod(attribute->Value(), nullptr));
            read = true;
        }
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (!IsPolicyElement(AnalyticsConfigElementCode(child->Value()))) {
            return false;
        }
        read = read && ReadPolicyElement(child, config);
    }
    return read;
}

}  // namespace

bool ConvertBinaryAnalyticsConfig(ConfigDocument& document)
{
    return ConvertBinaryDocumentToText(document, AnalyticsConfigTokens());
}

bool ReadAnalyticsConfigText(KitMemoryStream* text, AnalyticsConfig& config)
{
    if (text == nullptr || text->Length() == 0) {
        return false;
    }
    TiXmlDocument* xml = ParseKitXmlMemory(text);
    if (xml == nullptr) {
        return false;
    }
    const TiXmlElement* root = xml->FirstChildElement("Analytics");
    const bool read = root != nullptr && ReadRootElement(root, config);
    KitReleasePtr(xml);
    return read;
}

AnalyticsConfigDocumentHandler::AnalyticsConfigDocumentHandler(const ConfigDocument& document)
    : StagedDocumentHandler(document, kConfigTypeAnalytics, AnalyticsConfigTokens())
{
}

bool AnalyticsConfigDocumentHandler::ReadText(KitMemoryStream* text, std::vector<Object*>& results)
{
    AnalyticsConfig config;
    if (!ReadAnalyticsConfigText(text, config)) {
        return false;
    }
    auto* result = new AnalyticsConfig();
    result->CopyValuesFrom(config);
    result->loaded = 1;
    result->ClampPolicies();
    results.push_back(result);
    return true;
}

}  // namespace ZEDI::Kit
