#pragma once
// The table of interface objects that a node or data set exposes, looked up
// by the identity of the interface's type name. The table owns nothing.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitObject.h"
#include "ZEDI/Base/KitTypeRegistry.h"

#include <cstdint>

namespace ZEDI::Kit {

class InterfaceTable {
public:
    // No check for duplicates.
    void Add(KitTypeId name, KitTypeId typeKey, Object* object);

    uint32_t GetCount() const { return entries_.Count(); }
    // index is below the count.
    KitTypeId GetType(uint32_t index) const { return entries_[index].typeKey; }
    KitTypeId GetName(uint32_t index) const { return entries_[index].name; }
    // Found: out is the object, no reference added. Not found: out untouched.
    bool Query(KitTypeId typeKey, Object** out) const;

private:
    struct Entry {
        KitTypeId name;
        KitTypeId typeKey;
        Object* object;
    };

    KitArray<Entry> entries_;
};

// The interface-table operations of nodes and data sets.
class InterfaceTableOwner {
public:
    virtual ~InterfaceTableOwner() = default;

    void AddInterface(KitTypeId name, KitTypeId typeKey, Object* object) { interfaces_.Add(name, typeKey, object); }

    virtual uint32_t GetInterfaceCount() const { return interfaces_.GetCount(); }
    // index is below the count.
    virtual KitTypeId GetInterfaceType(uint32_t index) const { return interfaces_.GetType(index); }
    virtual bool QueryInterface(KitTypeId typeKey, Object** out) const { return interfaces_.Query(typeKey, out); }
    virtual KitTypeId GetInterfaceName(uint32_t index) const { return interfaces_.GetName(index); }

private:
    InterfaceTable interfaces_;
};

// An interface object over its owner's table: it shares the owner's count and
// lifetime and forwards the four interface-table operations to the owner.
class TableInterface : public Interface {
public:
    TableInterface(KitRefCounted* owner, const InterfaceTableOwner* table);

    virtual uint32_t GetInterfaceCount() const;
    virtual KitTypeId GetInterfaceType(uint32_t index) const;
    virtual bool QueryInterface(KitTypeId typeKey, Object** out) const;
    virtual KitTypeId GetInterfaceName(uint32_t index) const;

private:
    const InterfaceTableOwner* table_;
};

}  // namespace ZEDI::Kit
