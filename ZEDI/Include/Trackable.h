#pragma once
// The public trackables and trackers: kinds, statuses and the slots every
// image target, multi target and marker, and every tracker, shares.

#include "ZEDI/Include/Vectors.h"

#include <cstdint>

namespace ZEDI {

// Trackable kinds (getType).
constexpr int32_t kTrackableImageTarget = 1;
constexpr int32_t kTrackableMultiTarget = 2;
constexpr int32_t kTrackableMarker = 3;

// Further numbers isOfType answers: the live marker, the marker copy, and
// every copy a per-frame state holds.
constexpr int32_t kTypeImageTargetFront = 1026;
constexpr int32_t kTypeImageTargetCopy = 1027;
constexpr int32_t kTypeMultiTargetFront = 1028;
constexpr int32_t kTypeMultiTargetCopy = 1029;
constexpr int32_t kTypeMarkerFront = 1032;
constexpr int32_t kTypeMarkerCopy = 1033;
constexpr int32_t kTypeMarker = 1024;
constexpr int32_t kTypeStateCopy = 1025;

// Statuses; 0 and 1 also mean not seen.
constexpr int32_t kStatusUnknown = 0;
constexpr int32_t kStatusNotFound = 2;
constexpr int32_t kStatusDetected = 3;
constexpr int32_t kStatusTracked = 4;

// Tracker kinds (getType).
constexpr int32_t kTrackerImage = 0;
constexpr int32_t kTrackerMarker = 1;

class Trackable {
public:
    virtual int32_t getType() const = 0;
    virtual bool isOfType(int32_t type) const = 0;
    virtual int32_t getStatus() const = 0;
    virtual int32_t getId() const = 0;
    virtual const char* getName() const = 0;
    virtual const Matrix34F& getPose() const = 0;
    virtual ~Trackable() = default;
};

class Tracker {
public:
    virtual int32_t getType() const = 0;
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual ~Tracker() = default;
};

}  // namespace ZEDI
