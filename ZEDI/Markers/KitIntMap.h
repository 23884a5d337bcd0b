#pragma once
// A small map from signed 32-bit keys to pointers, kept as one array sorted
// by key: lookups are binary searches and a steady set of keys allocates
// nothing once the array has grown. The map owns no value.

#include "ZEDI/Base/KitArray.h"

#include <cstdint>

namespace ZEDI::Kit {

class KitIntMap {
public:
    struct Entry {
        int32_t key;
        void* value;
    };

    // The value slot of key; an entry (key, null) is inserted at its sorted
    // place when there is none. Null only when the map cannot grow.
    void** FindOrInsert(int32_t key);
    // Null when the key is absent.
    void* Find(int32_t key) const;
    void Clear() { entries_.Clear(); }

    uint32_t Count() const { return entries_.Count(); }
    uint32_t Capacity() const { return entries_.Capacity(); }
    const Entry* begin() const { return entries_.begin(); }
    const Entry* end() const { return entries_.end(); }

private:
    uint32_t LowerBound(int32_t key) const;

    KitArray<Entry> entries_;
};

}  // namespace ZEDI::Kit
