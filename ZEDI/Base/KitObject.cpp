#include "ZEDI/Base/KitObject.h"

namespace ZEDI {

KIT_DEFINE_TYPE(Object, BaseType)
KIT_DEFINE_TYPE(Interface, Object)

Interface::Interface(KitRefCounted* owner)
{
    SetDelegate(owner);
}

}  // namespace ZEDI
