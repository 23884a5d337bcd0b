#pragma once
// The public side of one frame marker made through the marker tracker: its
// identifier and the handle of its target, through which it answers name,
// size and kind. The handle belongs to the target manager.

#include "ZEDI/Base/KitString.h"
#include "ZEDI/Markers/MarkerHandle.h"

#include <cstdint>

namespace ZEDI::Kit {

class MarkerTrackerImpl;

class MarkerEntry {
public:
    // owner: the tracker whose node poses the marker, which a size change
    // has to hold off; none for an entry of no tracker.
    MarkerEntry(int32_t id, MarkerHandle* handle, MarkerTrackerImpl* owner = nullptr)
        : id_(id), handle_(handle), owner_(owner)
    {
    }
    virtual ~MarkerEntry() = default;

    // An empty name without a handle.
    virtual const KitString& GetName() const;
    // (0, 0) without a handle.
    virtual MarkerSize GetSize() const;
    virtual bool SetSize(const float* size);
    virtual int32_t GetMarkerId() const { return id_; }
    // 0 for a frame marker, 3 otherwise.
    virtual int32_t GetKind() const;

    MarkerHandle* GetHandle() const { return handle_; }

private:
    int32_t id_;
    MarkerHandle* handle_;
    MarkerTrackerImpl* owner_;
};

}  // namespace ZEDI::Kit
