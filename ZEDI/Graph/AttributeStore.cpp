#include "ZEDI/Graph/AttributeStore.h"

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Graph/Attribute.h"
#include "ZEDI/Graph/GraphSync.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cstring>

namespace ZEDI::Kit {

namespace {

bool TextEquals(const KitString& value, const char* text)
{
    const size_t length = std::strlen(text);
    return value.Length() == length && std::memcmp(value.CStr(), text, length) == 0;
}

}  // namespace

bool AttributeFilter::Matches(const BaseAttribute& attribute) const
{
    switch (kind) {
    case kFilterName:
        return TextEquals(attribute.GetName(), text);
    case kFilterSource:
        return TextEquals(attribute.GetSource(), text);
    case kFilterExactType:
        return attribute.GetType() == text;
    case kFilterKindOf:
        return attribute.IsKindOf(text);
    case kFilterDataTimeAfter:
        return attribute.GetDataTime() > time;
    case kFilterDataTimeFrom:
        return attribute.GetDataTime() >= time;
    case kFilterDataTimeAt:
        return attribute.GetDataTime() == time;
    case kFilterCreatedAfter:
        return attribute.GetCreationTime() > time;
    case kFilterParent:
        return attribute.GetParent() == object;
    default:
        return false;
    }
}

AttributeList::AttributeList(AttributeStore* store) : store_(store) {}

AttributeList::~AttributeList()
{
    ReleaseItems();
}

int AttributeList::OnLastRelease()
{
    if (!inUse_.load()) {
        return 0;
    }
    return store_->ReturnList(this) ? 1 : 0;
}

bool AttributeList::Next(BaseAttribute** out)
{
    if (uint32_t(cursor_) >= items_.Count()) {
        *out = nullptr;
        return false;
    }
    *out = items_[uint32_t(cursor_++)];
    (*out)->AddRef();
    return true;
}

void AttributeList::Rewind()
{
    cursor_ = 0;
}

void AttributeList::Append(BaseAttribute* attribute)
{
    if (items_.Append(attribute)) {
        attribute->AddRef();
    }
}

void AttributeList::ReleaseItems()
{
    KitReleaseEach(items_);
}

AttributeStore::AttributeStore() : mutex_(KitMutexCreate()), releaseMutex_(KitMutexCreate()) {}

AttributeStore::~AttributeStore()
{
    KitReleaseEach(attributes_);
    for (AttributeList* list : freeLists_) {
        delete list;
    }
    for (AttributeList* list : listsInUse_) {
        list->inUse_.store(false);
    }
    KitMutexDestroy(releaseMutex_);
    KitMutexDestroy(mutex_);
}

AttributeList* AttributeStore::HandOutList()
{
    AttributeList* list;
    const uint32_t freeCount = freeLists_.Count();
    if (freeCount != 0) {
        list = freeLists_[freeCount - 1];
        freeLists_.RemoveAt(freeCount - 1);
    } else {
        list = new AttributeList(this);
    }
    listsInUse_.Append(list);
    list->Rewind();
    list->AddRef();
    return list;
}

AttributeList* AttributeStore::Query(const AttributeFilter& filter)
{
    KitMutexGuard lock(mutex_);
    AttributeList* list = HandOutList();
    for (BaseAttribute* attribute : attributes_) {
        if (filter.Matches(*attribute)) {
            list->Append(attribute);
        }
    }
    return list;
}

AttributeList* AttributeStore::QueryBoth(const AttributeFilter& first, const AttributeFilter& second)
{
    // One pass testing both filters gives the same items in the same order as
    // filtering twice, without a temporary array.
    KitMutexGuard lock(mutex_);
    AttributeList* list = HandOutList();
    for (BaseAttribute* attribute : attributes_) {
        if (first.Matches(*attribute) && second.Matches(*attribute)) {
            list->Append(attribute);
        }
    }
    return list;
}

int AttributeStore::Push(BaseAttribute* attribute)
{
    KitMutexGuard lock(mutex_);
    attribute->SetSequenceNumber(++sequence_);
    if (attributes_.Append(attribute)) {
        attribute->AddRef();
    }
    return 1;
}

uint32_t AttributeStore::ReleaseOlderThan(uint64_t sequence)
{
    const double now = KitTimeNow();
    KitMutexGuard releaseLock(releaseMutex_);
    {
        KitMutexGuard lock(mutex_);
        uint32_t kept = 0;
        for (BaseAttribute* attribute : attributes_) {
            const bool stays = attribute->GetSequenceNumber() > sequence ||
                               now <= attribute->GetCreationTime() + attribute->GetTimeToLive() ||
                               attribute->GetPinCount() > 0;
            if (stays) {
                attributes_[kept++] = attribute;
            } else if (!spare_.Append(attribute)) {
                // No room to release it later: keep it for the next clean-up.
                attributes_[kept++] = attribute;
            }
        }
        while (attributes_.Count() > kept) {
            attributes_.RemoveAt(attributes_.Count() - 1);
        }
    }
    // Outside the store lock: a last release may run a data block's releaser,
    // which takes its producer's locks.
    const uint32_t dropped = spare_.Count();
    KitReleaseEach(spare_);
    return dropped;
}

void AttributeStore::Clear()
{
    KitMutexGuard releaseLock(releaseMutex_);
    {
        KitMutexGuard lock(mutex_);
        for (AttributeList* list : freeLists_) {
            delete list;
        }
        freeLists_.Clear();
        for (AttributeList* list : listsInUse_) {
            list->inUse_.store(false);
        }
        listsInUse_.Clear();
        for (BaseAttribute* attribute : attributes_) {
            if (!spare_.Append(attribute)) {
                KitReleaseObject(attribute);
            }
        }
        attributes_.Clear();
    }
    KitReleaseEach(spare_);
}

bool AttributeStore::ReturnList(AttributeList* list)
{
    {
        KitMutexGuard lock(mutex_);
        if (!listsInUse_.Remove(list)) {
            return false;
        }
    }
    list->ReleaseItems();
    KitMutexGuard lock(mutex_);
    if (!freeLists_.Append(list)) {
        delete list;
    }
    return true;
}

uint64_t AttributeStore::GetSequence() const
{
    KitMutexGuard lock(mutex_);
    return sequence_;
}

uint32_t AttributeStore::GetCount() const
{
    KitMutexGuard lock(mutex_);
    return attributes_.Count();
}

uint32_t AttributeStore::GetListsInUseCount() const
{
    KitMutexGuard lock(mutex_);
    return listsInUse_.Count();
}

uint32_t AttributeStore::GetFreeListCount() const
{
    KitMutexGuard lock(mutex_);
    return freeLists_.Count();
}

}  // namespace ZEDI::Kit
