#include "ZEDI/Graph/InterfaceTable.h"

namespace ZEDI {

void InterfaceTable::Add(KitTypeId name, KitTypeId typeKey, Object* object)
{
    entries_.Append(Entry{name, typeKey, object});
}

bool InterfaceTable::Query(KitTypeId typeKey, Object** out) const
{
    for (const Entry& entry : entries_) {
        if (entry.typeKey == typeKey) {
            *out = entry.object;
            return true;
        }
    }
    return false;
}

}  // namespace ZEDI
