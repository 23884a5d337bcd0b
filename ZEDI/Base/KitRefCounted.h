#pragma once
// The common reference-counted base. Objects start with count 0 and the
// creator takes the first reference. An object with a delegate (an interface
// object of a graph node) forwards all counting to it.
//
// Release protocol (KitReleaseSlot): Release; when it answers 0,
// OnLastRelease; when that answers 0, delete GetOwner(); clear the slot.

#include <cstdint>

struct KitMutexHandle;

class KitRefCounted {
public:
    // Written into the count while a delegate is set.
    static constexpr uint32_t kDelegatedMarker = 0xDE1E9A1Eu;

    KitRefCounted();
    KitRefCounted(const KitRefCounted&) = delete;
    KitRefCounted& operator=(const KitRefCounted&) = delete;
    virtual ~KitRefCounted();

    virtual uint32_t Release();
    virtual uint32_t AddRef();
    virtual uint32_t GetRefCount();
    virtual KitRefCounted* GetOwner();
    // Non-zero when the object recycled itself instead of being deleted.
    virtual int OnLastRelease();
    virtual void SetDelegate(KitRefCounted* delegate);

private:
    KitMutexHandle* mutex_;
    uint32_t count_ = 0;
    KitRefCounted* delegate_ = nullptr;
};

// Drops the reference held in slot with the release protocol and clears the
// slot; an empty slot is accepted.
void KitReleaseObject(KitRefCounted* object);

template <typename T>
void KitReleaseSlot(T*& slot)
{
    KitReleaseObject(slot);
    slot = nullptr;
}

// Drops every reference a list holds and empties it.
template <typename List>
void KitReleaseEach(List& list)
{
    for (auto* object : list) {
        KitReleaseObject(object);
    }
    list.Clear();
}
