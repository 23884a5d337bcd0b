#include "ZEDI/Platform/KitXmlLimits.h"

#include "Platform/Foundation/XmlNesting.h"

#include <cstdio>

bool KitXmlSizeWithinLimit(size_t length, std::string& refusal)
{
    if (length <= kKitXmlMaxBytes) {
        return true;
    }
    char reason[96];
    std::snprintf(reason, sizeof reason, "it is %zu bytes long, more than the %zu read", length, kKitXmlMaxBytes);
    refusal = reason;
    return false;
}

bool KitXmlWithinLimits(const char* text, size_t length, std::string& refusal)
{
    if (!KitXmlSizeWithinLimit(length, refusal)) {
        return false;
    }
    int line = 0;
    if (!XmlNestsWithin(text, TIXML_DEFAULT_ENCODING, kKitXmlMaxDepth, line)) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "its elements nest deeper than %d (line %d)", kKitXmlMaxDepth, line);
        refusal = reason;
        return false;
    }
    return true;
}
