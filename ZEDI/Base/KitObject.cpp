#include "ZEDI/Base/KitObject.h"

namespace zedi {

KIT_DEFINE_TYPE(Object, BaseType)
KIT_DEFINE_TYPE(Interface, Object)

Interface::Interface(KitRefCounted* owner)
{
    SetDelegate(owner);
}

}  // namespace zedi
