#include "ZEDI/Graph/AttributePool.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/Attribute.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI::Kit {

AttributePool::AttributePool() : mutex_(KitMutexCreate()) {}

AttributePool::~AttributePool()
{
    Clear();
    KitMutexDestroy(mutex_);
}

const AttributePool::Entry* AttributePool::FindEntry(KitTypeId type) const
{
    for (const Entry& entry : entries_) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

AttributePool::Entry* AttributePool::FindEntry(KitTypeId type)
{
    return const_cast<Entry*>(static_cast<const AttributePool*>(this)->FindEntry(type));
}

bool AttributePool::RegisterFactory(AttributeFactory* factory)
{
    if (factory == nullptr) {
        return false;
    }
    KitMutexGuard lock(mutex_);
    if (FindEntry(factory->GetType()) != nullptr) {
        return false;
    }
    return entries_.Append(
        Entry{factory->GetType(), factory, new KitArray<BaseAttribute*>(), new KitArray<BaseAttribute*>()});
}

BaseAttribute* AttributePool::Acquire(KitTypeId type)
{
    KitMutexGuard lock(mutex_);
    Entry* entry = FindEntry(type);
    if (entry == nullptr) {
        return nullptr;
    }
    BaseAttribute* attribute = nullptr;
    const uint32_t freeCount = entry->freeList->Count();
    if (freeCount != 0) {
        attribute = (*entry->freeList)[freeCount - 1];
        entry->freeList->RemoveAt(freeCount - 1);
    }
    if (attribute == nullptr) {
        attribute = entry->factory->Create(this, true);
        if (attribute == nullptr) {
            return nullptr;
        }
    }
    attribute->SetCreationTime(KitTimeNow());
    attribute->SetTimeToLive(0.0);
    attribute->SetParent(nullptr);
    attribute->SetName("");
    attribute->SetSource("");
    if (!entry->inUse->Append(attribute)) {
        // Not tracked: it must not come back to this pool.
        attribute->DetachFromPool();
    }
    return attribute;
}

bool AttributePool::Release(BaseAttribute* attribute)
{
    const KitTypeId type = attribute->GetTypeName();
    {
        KitMutexGuard lock(mutex_);
        Entry* entry = FindEntry(type);
        if (entry == nullptr || !entry->inUse->Remove(attribute)) {
            return false;
        }
    }
    // Outside the lock: a data block's releaser takes its producer's locks.
    attribute->Reset();
    bool kept;
    {
        KitMutexGuard lock(mutex_);
        // The pool may have been cleared meanwhile.
        Entry* entry = FindEntry(type);
        kept = entry != nullptr && entry->freeList->Append(attribute);
    }
    if (!kept) {
        // Outside the lock too: the destructor may drop the last reference
        // of another attribute of this pool, which comes back here.
        attribute->DetachFromPool();
        delete attribute;
    }
    return true;
}

void AttributePool::Clear()
{
    KitMutexGuard lock(mutex_);
    for (Entry& entry : entries_) {
        for (BaseAttribute* attribute : *entry.inUse) {
            attribute->DetachFromPool();
        }
        for (BaseAttribute* attribute : *entry.freeList) {
            attribute->DetachFromPool();
            delete attribute;
        }
        delete entry.inUse;
        delete entry.freeList;
        delete entry.factory;
    }
    entries_.Clear();
}

uint32_t AttributePool::InUseCount(KitTypeId type) const
{
    KitMutexGuard lock(mutex_);
    const Entry* entry = FindEntry(type);
    return entry == nullptr ? 0 : entry->inUse->Count();
}

uint32_t AttributePool::FreeCount(KitTypeId type) const
{
    KitMutexGuard lock(mutex_);
    const Entry* entry = FindEntry(type);
    return entry == nullptr ? 0 : entry->freeList->Count();
}

}  // namespace ZEDI::Kit
