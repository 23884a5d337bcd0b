#include "ZEDI/Base/KitObject.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(Object, BaseType)
KIT_DEFINE_TYPE(Interface, Object)

Interface::Interface(KitRefCounted* owner)
{
    SetDelegate(owner);
}

}  // namespace ZEDI::Kit
