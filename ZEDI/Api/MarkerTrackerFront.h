#pragma once
// The public marker tracker over the internal one, and the live markers it
// owns: each fronts the internal tracker's record of one frame marker and
// carries the pose and status of the latest frame.

#include "ZEDI/Base/KitArray.h"
#include "ZEDI/Base/KitString.h"
#include "ZEDI/Include/MarkerTracker.h"

struct KitMutexHandle;

namespace ZEDI {

namespace Kit {
class MarkerEntry;
class MarkerTrackerBridge;
}  // namespace Kit

class MarkerFront final : public Marker {
public:
    MarkerFront(Kit::MarkerEntry* entry, int32_t id) : entry_(entry), id_(id) {}

    int32_t getType() const override { return kTrackableMarker; }
    bool isOfType(int32_t type) const override
    {
        return type == kTypeMarkerFront || type == kTrackableMarker || type == kTypeMarker;
    }
    int32_t getStatus() const override { return status_; }
    int32_t getId() const override { return id_; }
    const char* getName() const override;
    const Matrix34F& getPose() const override { return pose_; }
    Vec2F getSize() const override;
    bool setSize(const Vec2F& size) override;
    int32_t getMarkerId() const override;
    int32_t getMarkerType() const override { return 1; }

    // The pose of a frame's result; the state builder sets the status.
    void applyResult(const float pose[12]);
    void setStatus(int32_t status) { status_ = status; }
    Kit::MarkerEntry* getEntry() const { return entry_; }

private:
    Kit::MarkerEntry* entry_;
    int32_t id_;
    Matrix34F pose_;
    int32_t status_ = kStatusUnknown;
};

// A marker as one frame's state holds it; recycled by the state-object pool.
class MarkerCopy final : public Marker {
public:
    explicit MarkerCopy(const MarkerFront& source) { Refresh(source); }

    int32_t getType() const override { return kTrackableMarker; }
    bool isOfType(int32_t type) const override
    {
        return type == kTypeMarkerCopy || type == kTrackableMarker || type == kTypeStateCopy;
    }
    int32_t getStatus() const override { return status_; }
    int32_t getId() const override { return id_; }
    const char* getName() const override { return name_.CStr(); }
    const Matrix34F& getPose() const override { return pose_; }
    Vec2F getSize() const override { return size_; }
    bool setSize(const Vec2F&) override { return false; }
    int32_t getMarkerId() const override { return markerId_; }
    int32_t getMarkerType() const override { return markerType_; }

    void Refresh(const MarkerFront& source);
    void Reset() { status_ = kStatusUnknown; }

private:
    int32_t id_ = -1;
    int32_t markerId_ = -1;
    int32_t markerType_ = 1;
    Vec2F size_;
    Matrix34F pose_;
    int32_t status_ = kStatusUnknown;
    KitString name_;
};

class MarkerTrackerFront final : public MarkerTracker {
public:
    // The internal tracker may be null (a failed kind test).
    explicit MarkerTrackerFront(Kit::MarkerTrackerBridge* tracker);
    ~MarkerTrackerFront() override;
    MarkerTrackerFront(const MarkerTrackerFront&) = delete;
    MarkerTrackerFront& operator=(const MarkerTrackerFront&) = delete;

    int32_t getType() const override { return kTrackerMarker; }
    bool start() override;
    void stop() override;
    Marker* createFrameMarker(int32_t markerId, const char* name, const Vec2F& size) override;
    bool destroyMarker(Marker* marker) override;
    int32_t getNumMarkers() const override;
    Marker* getMarker(int32_t index) const override;
    // Adds the markers of a marker configuration file, of every kind it
    // names; false when the file cannot be read as one.
    bool readConfiguration(const char* file);

    Kit::MarkerTrackerBridge* getInternalTracker() const { return tracker_; }
    // For the state builder, which reads and updates the live markers each frame.
    KitMutexHandle* getListMutex() const { return mutex_; }
    const KitArray<MarkerFront*>& getMarkerList() const { return markers_; }

private:
    Kit::MarkerTrackerBridge* tracker_;
    KitArray<MarkerFront*> markers_;
    // The state builder walks the list on the tracking thread.
    KitMutexHandle* mutex_;
};

}  // namespace ZEDI
