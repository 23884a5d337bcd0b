#include "ZEDI/Graph/InterfaceTable.h"

namespace ZEDI::Kit {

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

TableInterface::TableInterface(KitRefCounted* owner, const InterfaceTableOwner* table) : Interface(owner), table_(table)
{
}

uint32_t TableInterface::GetInterfaceCount() const
{
    return table_->GetInterfaceCount();
}

KitTypeId TableInterface::GetInterfaceType(uint32_t index) const
{
    return table_->GetInterfaceType(index);
}

bool TableInterface::QueryInterface(KitTypeId typeKey, Object** out) const
{
    return table_->QueryInterface(typeKey, out);
}

KitTypeId TableInterface::GetInterfaceName(uint32_t index) const
{
    return table_->GetInterfaceName(index);
}

}  // namespace ZEDI::Kit
