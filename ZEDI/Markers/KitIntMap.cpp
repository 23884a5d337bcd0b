#include "ZEDI/Markers/KitIntMap.h"

namespace ZEDI::Kit {

uint32_t KitIntMap::LowerBound(int32_t key) const
{
    return entries_.LowerBound(key, [](const Entry& entry) { return entry.key; });
}

void** KitIntMap::FindOrInsert(int32_t key)
{
    const uint32_t index = LowerBound(key);
    if (index == entries_.Count() || entries_[index].key != key) {
        if (!entries_.InsertAt(index, Entry{key, nullptr})) {
            return nullptr;
        }
    }
    return &entries_[index].value;
}

void* KitIntMap::Find(int32_t key) const
{
    const uint32_t index = LowerBound(key);
    return index < entries_.Count() && entries_[index].key == key ? entries_[index].value : nullptr;
}

}  // namespace ZEDI::Kit
