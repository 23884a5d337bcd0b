#include "ZEDI/Base/KitTypeRegistry.h"

namespace ZEDI::Kit {

KitTypeId BaseType::GetClassType()
{
    static const char name[] = "BaseType";
    return name;
}

KitTypeId BaseType::GetType() const
{
    return GetClassType();
}

KitTypeId BaseType::GetTypeName() const
{
    return GetClassType();
}

bool BaseType::IsKindOf(KitTypeId type) const
{
    return type == GetClassType();
}

}  // namespace ZEDI::Kit
