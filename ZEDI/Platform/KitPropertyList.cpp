#include "ZEDI/Platform/KitPropertyList.h"

#include "ZEDI/Platform/KitDebugLog.h"
#include "ZEDI/Platform/KitXmlLimits.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <tinyxml.h>

namespace {

// The file's text followed by the NULs the parser needs; nothing when it
// cannot be read or is over the XML limits (said in the log).
std::optional<std::string> ReadWithinLimits(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        return std::nullopt;
    }
    const std::streamoff size = file.tellg();
    std::string refusal;
    if (size < 0 || !KitXmlSizeWithinLimit(size_t(size), refusal)) {
        KitPlatformLog(kKitLogError, "AR", "Property list '%s' is not read: %s", path.c_str(), refusal.c_str());
        return std::nullopt;
    }
    file.seekg(0);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t length = text.size();
    text.append(4, '\0');
    if (!KitXmlWithinLimits(text.c_str(), length, refusal)) {
        KitPlatformLog(kKitLogError, "AR", "Property list '%s' is not read: %s", path.c_str(), refusal.c_str());
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<std::string> KitReadPropertyListText(const std::string& path, const char* key)
{
    const std::optional<std::string> text = ReadWithinLimits(path);
    if (!text) {
        return std::nullopt;
    }
    TiXmlDocument document;
    document.Parse(text->c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error()) {
        return std::nullopt;
    }
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* dictionary = root == nullptr ? nullptr : root->FirstChildElement("dict");
    if (dictionary == nullptr) {
        return std::nullopt;
    }
    for (const TiXmlElement* entry = dictionary->FirstChildElement("key"); entry != nullptr;
         entry = entry->NextSiblingElement("key")) {
        if (entry->GetText() == nullptr || std::strcmp(entry->GetText(), key) != 0) {
            continue;
        }
        const TiXmlElement* value = entry->NextSiblingElement();
        if (value == nullptr) {
            return std::nullopt;
        }
        const std::string kind = value->ValueStr();
        if (kind != "string" && kind != "integer" && kind != "real") {
            return std::nullopt;
        }
        return std::string(value->GetText() == nullptr ? "" : value->GetText());
    }
    return std::nullopt;
}
