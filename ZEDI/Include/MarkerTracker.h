#pragma once
// The public frame-marker tracker and its markers.

#include "ZEDI/Include/Trackable.h"

namespace ZEDI {

class Marker : public Trackable {
public:
    virtual Vec2F getSize() const = 0;
    virtual bool setSize(const Vec2F& size) = 0;
    virtual int32_t getMarkerId() const = 0;
    // 1: a frame marker.
    virtual int32_t getMarkerType() const = 0;
};

class MarkerTracker : public Tracker {
public:
    // The new marker, owned by the tracker, or null when refused.
    virtual Marker* createFrameMarker(int32_t markerId, const char* name, const Vec2F& size) = 0;
    virtual bool destroyMarker(Marker* marker) = 0;
    virtual int32_t getNumMarkers() const = 0;
    // Null outside 0 to count - 1.
    virtual Marker* getMarker(int32_t index) const = 0;
};

}  // namespace ZEDI
