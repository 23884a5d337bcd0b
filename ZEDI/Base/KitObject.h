#pragma once
// Object joins reference counting with the type registry: interface objects,
// graph nodes and data sets derive from it. An Interface is the small object a
// node hands out per interface; it shares its node's count and lifetime.

#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Base/KitTypeRegistry.h"

namespace ZEDI::Kit {

class Object : public KitRefCounted, public BaseType {
    KIT_DECLARE_TYPE();
};

class Interface : public Object {
    KIT_DECLARE_TYPE();

public:
    // All counting goes to owner; dropping the last reference deletes owner.
    explicit Interface(KitRefCounted* owner);
};

}  // namespace ZEDI::Kit
