#pragma once
// The blackboard of one processing graph: nodes publish attributes into it,
// each stamped with a 64-bit sequence number, and read them back with
// filtered queries whose result lists are recycled.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Base/KitTypeRegistry.h"

#include <atomic>
#include <cstdint>

struct KitMutexHandle;

namespace ZEDI::Kit {

class AttributeStore;
class BaseAttribute;

enum AttributeFilterKind : int32_t {
    kFilterName = 0,            // text: name equal
    kFilterSource = 1,          // text: source equal
    kFilterExactType = 2,       // registered type name: GetType is that very name
    kFilterKindOf = 3,          // registered type name: IsKindOf
    kFilterDataTimeAfter = 4,   // double: data time greater
    kFilterDataTimeFrom = 5,    // double: data time greater or equal
    kFilterDataTimeAt = 6,      // double: data time equal
    kFilterCreatedAfter = 7,    // double: creation time greater
    kFilterParent = 8,          // object: parent is that object
};

struct AttributeFilter {
    int32_t kind;
    union {
        const char* text;
        double time;
        const void* object;
    };

    static AttributeFilter Name(const char* name) { return WithText(kFilterName, name); }
    static AttributeFilter Source(const char* source) { return WithText(kFilterSource, source); }
    static AttributeFilter ExactType(KitTypeId type) { return WithText(kFilterExactType, type); }
    static AttributeFilter KindOf(KitTypeId type) { return WithText(kFilterKindOf, type); }
    static AttributeFilter Time(AttributeFilterKind timeKind, double value)
    {
        AttributeFilter filter;
        filter.kind = timeKind;
        filter.time = value;
        return filter;
    }
    static AttributeFilter Parent(const BaseAttribute* parent)
    {
        AttributeFilter filter;
        filter.kind = kFilterParent;
        filter.object = parent;
        return filter;
    }

    bool Matches(const BaseAttribute& attribute) const;

private:
    static AttributeFilter WithText(int32_t textKind, const char* value)
    {
        AttributeFilter filter;
        filter.kind = textKind;
        filter.text = value;
        return filter;
    }
};

// The result of one query. Its last release hands it back to the store.
class AttributeList : public KitRefCounted {
public:
    explicit AttributeList(AttributeStore* store);
    ~AttributeList() override;

    int OnLastRelease() override;

    // The next item with a counted reference, or false at the end.
    virtual bool Next(BaseAttribute** out);
    virtual void Rewind();

    uint32_t GetCount() const { return items_.Count(); }

private:
    friend class AttributeStore;

    void Append(BaseAttribute* attribute);
    void ReleaseItems();

    KitArray<BaseAttribute*> items_;
    int32_t cursor_ = 0;
    AttributeStore* store_;
    // Cleared by the store's Clear while a holder may be releasing the list.
    std::atomic<bool> inUse_{true};
};

class AttributeStore {
public:
    AttributeStore();
    // Every list handed out must have been released before.
    ~AttributeStore();
    AttributeStore(const AttributeStore&) = delete;
    AttributeStore& operator=(const AttributeStore&) = delete;

    // A counted list of the matching attributes in push order; never none.
    AttributeList* Query(const AttributeFilter& filter);
    AttributeList* QueryBoth(const AttributeFilter& first, const AttributeFilter& second);
    // Numbers the attribute and keeps a reference; answers 1.
    int Push(BaseAttribute* attribute);
    // Drops every attribute numbered s or below, unless it is pinned or still
    // within its time to live; answers how many were dropped.
    uint32_t ReleaseOlderThan(uint64_t sequence);
    void Clear();
    // From a list's last release: true when the list went back to the free lists.
    bool ReturnList(AttributeList* list);

    uint64_t GetSequence() const;
    uint32_t GetCount() const;
    // Diagnostics: lists handed out and not yet back, and lists ready for reuse.
    uint32_t GetListsInUseCount() const;
    uint32_t GetFreeListCount() const;

private:
    AttributeList* HandOutList();

    KitArray<AttributeList*> freeLists_;
    KitArray<AttributeList*> listsInUse_;
    KitArray<BaseAttribute*> attributes_;
    // Holds the dropped attributes of ReleaseOlderThan until they are released
    // outside the store lock; guarded by releaseMutex_.
    KitArray<BaseAttribute*> spare_;
    uint64_t sequence_ = 0;
    KitMutexHandle* mutex_;
    KitMutexHandle* releaseMutex_;
};

}  // namespace ZEDI::Kit
