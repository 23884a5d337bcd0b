#include "ZEDI/Features/TargetInfoMap.h"

#include <algorithm>
#include <cstring>

TargetInfo* TargetInfoMap::Put(const TargetInfo& info)
{
    const char* key = info.key.CStr();
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key, [](const TargetInfo& entry, const char* k) {
        return std::strcmp(entry.key.CStr(), k) < 0;
    });
    if (at != entries_.end() && std::strcmp(at->key.CStr(), key) == 0) {
        at->name = info.name;
        at->targetIdentifier = info.targetIdentifier;
        at->unpaddedWidth = info.unpaddedWidth;
        at->unpaddedHeight = info.unpaddedHeight;
        at->versionMajor = info.versionMajor;
        at->versionMinor = info.versionMinor;
        return &*at;
    }
    return &*entries_.insert(at, info);
}
