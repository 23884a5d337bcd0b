#include "Platform/Foundation/RedactedURL.h"

#include <algorithm>

std::string RedactedURL(const std::string& url)
{
    const size_t pathEnd = std::min(url.find_first_of("?#"), url.size());
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd > pathEnd)
        return url.substr(0, pathEnd);
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
    const size_t userInfoEnd = url.rfind('@', authorityEnd);
    const size_t hostStart =
        userInfoEnd != std::string::npos && userInfoEnd >= authorityStart && userInfoEnd < authorityEnd
            ? userInfoEnd + 1
            : authorityStart;
    return url.substr(0, authorityStart) + url.substr(hostStart, pathEnd - hostStart);
}
