#pragma once
// Recycles attribute objects per type: an attribute whose last reference goes
// returns to the free list of its type and is handed out again.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitTypeRegistry.h"

struct KitMutexHandle;

namespace ZEDI::Kit {

class BaseAttribute;
class AttributePool;

class AttributeFactory {
public:
    virtual ~AttributeFactory() = default;
    // A new attribute of the factory's type with count 0, or none.
    virtual BaseAttribute* Create(AttributePool* pool, bool pooled) = 0;
    virtual KitTypeId GetType() const = 0;
};

class AttributePool {
public:
    AttributePool();
    ~AttributePool();
    AttributePool(const AttributePool&) = delete;
    AttributePool& operator=(const AttributePool&) = delete;

    // Takes ownership of the factory when it answers true; false for a type
    // already registered (the caller keeps the factory).
    bool RegisterFactory(AttributeFactory* factory);
    // The type is compared by identity of its registered name. The attribute
    // comes with count 0, its creation time now and no name, source or parent.
    BaseAttribute* Acquire(KitTypeId type);
    // Called by the last-release hook; false when this pool did not hand the
    // attribute out (the caller then deletes it).
    bool Release(BaseAttribute* attribute);
    // Detaches every attribute in use (it dies with its last holder) and
    // destroys the free ones and the factories.
    void Clear();

    // Diagnostics: attributes of the type handed out and not back, and those
    // ready for reuse; 0 for a type not registered.
    uint32_t InUseCount(KitTypeId type) const;
    uint32_t FreeCount(KitTypeId type) const;

    template <typename T>
    T* Acquire()
    {
        return static_cast<T*>(Acquire(T::GetClassType()));
    }

private:
    struct Entry {
        KitTypeId type;
        AttributeFactory* factory;
        KitArray<BaseAttribute*>* freeList;
        KitArray<BaseAttribute*>* inUse;
    };

    Entry* FindEntry(KitTypeId type);
    const Entry* FindEntry(KitTypeId type) const;

    KitArray<Entry> entries_;
    KitMutexHandle* mutex_;
};

}  // namespace ZEDI::Kit
