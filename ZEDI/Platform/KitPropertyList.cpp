#include "ZEDI/Platform/KitPropertyList.h"

#include <cstring>
#include <tinyxml.h>

std::optional<std::string> KitReadPropertyListText(const std::string& path, const char* key)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str(), TIXML_DEFAULT_ENCODING)) {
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
