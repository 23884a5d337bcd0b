#pragma once
// What the detection stages need of the targets and of the target manager:
// the manager's marker lookup and per-frame found lists, and the pose side of
// a target. The target manager and its targets implement these.

#include "ZEDI/Markers/PoseMath.h"

#include <cstdint>

namespace ZEDI::Kit {

class Marker;
class MarkerTemplate;

class PoseTarget {
public:
    // Stores the measured pose.
    virtual void SetPose(const Matrix34F& pose) = 0;
    virtual void GetTranslation(float t[3]) = 0;
    // (x, y, z, w).
    virtual void GetOrientation(float q[4]) = 0;
    // The smoothed pose that the target reports to the application.
    virtual void SetFilteredPose(const float t[3], const float q[4]) = 0;
    virtual float GetPositionSmoothing() const = 0;
    virtual float GetOrientationSmoothing() const = 0;
    // Milliseconds a target stays reported after it was last found.
    virtual int32_t GetKeepAliveTime() const = 0;

    // Never reused, unlike the address: a target made where a destroyed one
    // lived must not inherit its smoothing or keep-alive.
    uint64_t GetSerial() const { return serial_; }

protected:
    PoseTarget();
    PoseTarget(const PoseTarget&) = delete;
    PoseTarget& operator=(const PoseTarget&) = delete;
    ~PoseTarget() = default;

private:
    uint64_t serial_;
};

class MarkerDirectory {
public:
    virtual Marker* FindFrameIdMarker(int32_t id) = 0;
    virtual Marker* FindSimpleIdMarker(int32_t id) = 0;
    virtual uint32_t GetNumSimpleIdMarkers() const = 0;
    virtual int32_t GetNumTemplateMarkers() = 0;
    virtual MarkerTemplate* GetTemplateMarker(int32_t index) = 0;
    // Makes a single-marker target of that name for the marker and registers
    // the marker for lookup.
    virtual void CreateSingleMarkerTarget(const char* name, Marker* marker) = 0;
    virtual void AddFoundMarker(Marker* marker) = 0;
    // Markers of single-marker targets found in the previous frame.
    virtual uint32_t GetPreviousSingleMarkerCount() = 0;
    virtual Marker* GetPreviousSingleMarker(uint32_t index) = 0;
    // Markers of single-marker targets found in this frame.
    virtual uint32_t GetFoundSingleMarkerCount() = 0;
    virtual Marker* GetFoundSingleMarker(uint32_t index) = 0;
    virtual void AddFoundTarget(PoseTarget* target) = 0;
    virtual uint32_t GetFoundTargetCount() = 0;
    virtual PoseTarget* GetFoundTarget(uint32_t index) = 0;
    // Whether the manager still holds the target.
    virtual bool HasTarget(const PoseTarget* target) = 0;

protected:
    ~MarkerDirectory() = default;
};

}  // namespace ZEDI::Kit
