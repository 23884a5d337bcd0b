#pragma once
// What the public data set asks of the image tracker's data set: loading
// and the trackables it made.

#include <cstdint>

namespace ZEDI::Kit {

class Trackable;

class TrackableDataSet {
public:
    // storageType: 0, 1 or 2 (see StorageKindForType).
    virtual bool Load(const char* path, int32_t storageType) = 0;
    virtual int32_t GetNumTrackables() const = 0;
    // Null when index is not below the count.
    virtual Trackable* GetTrackable(int32_t index) const = 0;
    // The first trackable with that id, or null.
    virtual Trackable* FindTrackableById(int32_t id) const = 0;
    // A new multi target without parts, or null (a taken or null name).
    virtual Trackable* CreateMultiTarget(const char* name) = 0;
    // False for anything but a multi target among the trackables.
    virtual bool DestroyMultiTarget(Trackable* trackable) = 0;
    virtual ~TrackableDataSet() = default;
};

}  // namespace ZEDI::Kit
