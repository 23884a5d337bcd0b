#include "ZEDI/Graph/AttributePool.h"

#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/Attribute.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Platform/KitPlatform.h"

namespace ZEDI {

AttributePool::AttributePool() : mutex_(KitMutexCreate()) {}

AttributePool::~AttributePool()
{
    Clear();
    KitMutexDestroy(mutex_);
}

AttributePool::Entry* AttributePool::FindEntry(KitTypeId type)
{
    for (Entry& entry : entries_) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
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
    Entry* entry;
    {
        KitMutexGuard lock(mutex_);
        entry = FindEntry(type);
        if (entry == nullptr || !entry->inUse->Remove(attribute)) {
            return false;
        }
    }
    // Outside the lock: a data block's releaser takes its producer's locks.
    attribute->Reset();
    KitMutexGuard lock(mutex_);
    // The pool may have been cleared meanwhile; the attribute is then destroyed here.
    entry = FindEntry(type);
    if (entry == nullptr || !entry->freeList->Append(attribute)) {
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

}  // namespace ZEDI
