#include "ZEDI/Analytics/AnalyticsEvents.h"

#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

const char kBuiltInDefinitions[] =
    "<ZEDI-Analytics>\n"
    "  <Event name=\"ReferenceTime\" id=\"0\" description=\"Sets the reference time for all other events\">\n"
    "    <Parameter name=\"time\" type=\"uint32\" description=\"Reference time in UTC format\"/>\n"
    "    <Parameter name=\"zone\" type=\"int8\" description=\"Time zone offset in units of 15 minutes\"/>\n"
    "  </Event>\n"
    "  <Event name=\"SDK Start\" id=\"17\" description=\"SDK is initialized\">\n"
    "    <Parameter name=\"zorvo\" type=\"uint8\" description=\"SDK wrapper is Zorvo\"/>\n"
    "  </Event>\n"
    "  <Event name=\"SDK Stop\" id=\"18\" description=\"SDK is deinitialized\"/>\n"
    "  <Event name=\"SDK Pause\" id=\"23\" description=\"SDK is paused\"/>\n"
    "  <Event name=\"SDK Resume\" id=\"24\" description=\"SDK is resumed\"/>\n"
    "  <Event name=\"Dataset Load\" id=\"25\" description=\"A Target Dataset has been loaded\">\n"
    "    <Parameter name=\"name\" type=\"string\" description=\"Name of the Target Dataset\"/>\n"
    "    <Parameter name=\"set-id\" type=\"uint16\" description=\"ID of the Targe Dataset\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Dataset Activate\" id=\"26\" description=\"A Target Dataset has been activated\">\n"
    "    <Parameter name=\"set-id\" type=\"uint16\" description=\"ID of the Targe Dataset\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Dataset Deactivate\" id=\"27\" description=\"A Target Dataset has been deactivated\">\n"
    "    <Parameter name=\"set-id\" type=\"uint16\" description=\"ID of the Targe Dataset\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Dataset Destroy\" id=\"28\" description=\"A Target Dataset has been destroyed\">\n"
    "    <Parameter name=\"set-id\" type=\"uint16\" description=\"ID of the Targe Dataset\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Camera Start\" id=\"19\" description=\"Camera is started\">\n"
    "    <Parameter name=\"orientation\" type=\"uint8\" description=\"Camera orientation\"/>\n"
    "    <Parameter name=\"resolutionX\" type=\"uint16\" description=\"Camera horizontal resolution\"/>\n"
    "    <Parameter name=\"resolutionY\" type=\"uint16\" description=\"Camera vertical resolution\"/>\n"
    "    <Parameter name=\"cam-capture-mode\" type=\"uint8\" description=\"Camera capture mode\"/>\n"
    "    <Parameter name=\"video-preview-mode\" type=\"uint8\" description=\"Video preview mode\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Camera Stop\" id=\"20\" description=\"Camera is stopped\"/>\n"
    "  <Event name=\"NFT4 Start\" id=\"5\" description=\"NFT4 starts to work\"/>\n"
    "  <Event name=\"NFT4 Stop\" id=\"6\" description=\"NFT4 stops working\">\n"
    "    <Parameter name=\"num-trackables-lost\" type=\"uint16\" description=\"Number of Trackables lost in this session\"/>\n"
    "    <Parameter name=\"num-max-simultaneous-trackables\" type=\"uint16\" description=\"Maximum number of trackables simultaneously tracked\"/>\n"
    "  </Event>\n"
    "  <Event name=\"MarkerTracker Start\" id=\"7\" description=\"MarkerTracker starts to work\"/>\n"
    "  <Event name=\"MarkerTracker Stop\" id=\"8\" description=\"MarkerTracker stops working\">\n"
    "    <Parameter name=\"num-trackables-lost\" type=\"uint16\" description=\"Number of Trackables lost in this session\"/>\n"
    "    <Parameter name=\"num-max-simultaneous-trackables\" type=\"uint16\" description=\"Maximum number of trackables simultaneously tracked\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Trackable Create\" id=\"21\" description=\"A Trackable has been created\">\n"
    "    <Parameter name=\"name\" type=\"string\" description=\"Name of the Trackable\"/>\n"
    "    <Parameter name=\"type\" type=\"uint8\" description=\"Type of Trackable, e.g. 1 for ImageTarget\"/>\n"
    "    <Parameter name=\"id\" type=\"uint16\" description=\"ID of the Trackable\"/>\n"
    "    <Parameter name=\"target-id\" type=\"string\" description=\"TargetID of the Trackable\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Trackable Destroy\" id=\"10\" description=\"A Trackable has been destroyed\">\n"
    "    <Parameter name=\"id\" type=\"uint16\" description=\"ID of the Trackable\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Trackable Detected\" id=\"11\" description=\"A Trackable is being detected\">\n"
    "    <Parameter name=\"id\" type=\"uint16\" description=\"ID of the Trackable\"/>\n"
    "  </Event>\n"
    "  <Event name=\"Trackable Lost\" id=\"12\" description=\"A Trackable that was tracked has been lost\">\n"
    "    <Parameter name=\"id\" type=\"uint16\" description=\"ID of the Trackable\"/>\n"
    "  </Event>\n"
    "  <Event name=\"VirtualButton Create\" id=\"22\" description=\"A VirtualButton has been created\">\n"
    "    <Parameter name=\"button-name\" type=\"string\" description=\"Name of the VirtualButton\"/>\n"
    "    <Parameter name=\"button-id\" type=\"uint16\" description=\"ID of the VirtualButton\"/>\n"
    "    <Parameter name=\"id\" type=\"uint16\" description=\"ID of the Trackbale to which this buttons belongs to\"/>\n"
    "  </Event>\n"
    "  <Event name=\"VirtualButton Destroy\" id=\"29\" description=\"A VirtualButton has been destroyed\">\n"
    "    <Parameter name=\"button-id\" type=\"uint16\" description=\"ID of the VirtualButton\"/>\n"
    "  </Event>\n"
    "  <Event name=\"VirtualButton Press\" id=\"30\" description=\"A VirtualButton has been pressed\">\n"
    "    <Parameter name=\"button-id\" type=\"uint16\" description=\"ID of the VirtualButton\"/>\n"
    "  </Event>\n"
    "  <Event name=\"VirtualButton Release\" id=\"31\" description=\"A VirtualButton has been released\">\n"
    "    <Parameter name=\"button-id\" type=\"uint16\" description=\"ID of the VirtualButton\"/>\n"
    "  </Event>\n"
    "</ZEDI-Analytics>\n";

const char* const kTypeNames[] = {"INT8", "UINT8", "INT16", "UINT16", "INT32",
                                  "UINT32", "FLOAT", "DOUBLE", "STRING", "RAW"};

bool HasText(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

bool ReadDefinition(const TiXmlElement* event, KitAnalyticsEventDefinition& definition)
{
    const char* name = event->Attribute("name");
    const char* id = event->Attribute("id");
    if (!HasText(name) || !HasText(id)) {
        return false;
    }
    const long long number = std::strtoll(id, nullptr, 10);
    if (number < 0 || number > kAnalyticsMaxEventId) {
        return false;
    }
    definition.id = int32_t(number);
    definition.name = name;
    const char* description = event->Attribute("description");
    definition.description = description == nullptr ? "" : description;
    for (const TiXmlElement* parameter = event->FirstChildElement("Parameter"); parameter != nullptr;
         parameter = parameter->NextSiblingElement("Parameter")) {
        const char* parameterName = parameter->Attribute("name");
        const char* type = parameter->Attribute("type");
        if (parameterName == nullptr || type == nullptr) {
            continue;
        }
        for (int32_t code = 0; code <= kKitAnalyticsRaw; ++code) {
            if (strcasecmp(type, kTypeNames[code]) == 0) {
                const char* text = parameter->Attribute("description");
                definition.parameters.push_back({code, parameterName, text == nullptr ? "" : text});
                break;
            }
        }
    }
    return true;
}

}  // namespace

const char* BuiltInAnalyticsEventDefinitions()
{
    return kBuiltInDefinitions;
}

const char* AnalyticsTypeName(int32_t type)
{
    return type >= 0 && type <= kKitAnalyticsRaw ? kTypeNames[type] : nullptr;
}

bool LoadAnalyticsEventRegistry(KitAnalyticsEventList* list, const TiXmlDocument* document)
{
    if (KitAnalyticsDefinitionCount(list) != 0) {
        return true;
    }
    const TiXmlElement* root = document == nullptr ? nullptr : document->FirstChildElement("ZEDI-Analytics");
    if (root == nullptr) {
        return false;
    }
    for (const TiXmlElement* event = root->FirstChildElement("Event"); event != nullptr;
         event = event->NextSiblingElement("Event")) {
        KitAnalyticsEventDefinition definition;
        if (!ReadDefinition(event, definition) || KitAnalyticsAddDefinition(list, std::move(definition)) == 0) {
            return false;
        }
    }
    return true;
}

bool LoadAnalyticsEventText(KitAnalyticsEventList* list, const char* text)
{
    TiXmlDocument* document = ParseKitXmlBytes(text, std::strlen(text));
    const bool loaded = LoadAnalyticsEventRegistry(list, document);
    KitReleasePtr(document);
    return loaded;
}

int LoadAnalyticsEventDefinitions()
{
    if (!ZEDI::Kit::GetAnalyticsLogger()->IsLogging()) {
        return 0;
    }
    KitAnalyticsRecordPool();
    return LoadAnalyticsEventText(KitAnalyticsEventDefinitions(), kBuiltInDefinitions) ? 1 : 0;
}
