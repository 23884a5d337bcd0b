#pragma once
// What a data set's information file says about each target, kept sorted by
// the target's name so a reader finds an entry by binary search.

#include "ZEDI/Base/KitString.h"

#include <cstdint>
#include <vector>

struct TargetInfo
{
    KitString key;
    KitString name;
    KitString targetIdentifier;
    // -1 when the file gives none.
    int32_t unpaddedWidth = -1;
    int32_t unpaddedHeight = -1;
    int32_t versionMajor = 0;
    int32_t versionMinor = 0;
};

class TargetInfoMap
{
public:
    // Replaces the entry of info's key, or inserts it in key order (strcmp);
    // returns the stored entry, valid until the next Put.
    TargetInfo* Put(const TargetInfo& info);

    const std::vector<TargetInfo>& Entries() const { return entries_; }

private:
    std::vector<TargetInfo> entries_;
};
