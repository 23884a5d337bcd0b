#pragma once
// The library-wide owner of the two trackers (image tracker 0, marker
// tracker 1), and the source of every public object's id.

#include "ZEDI/Include/Trackable.h"

#include <cstdint>

struct KitMutexHandle;

namespace ZEDI {

class ImageTrackerFront;

namespace Kit {
class Tracker;
}

class TrackerManager {
public:
    static TrackerManager& getInstance();
    static void destroyInstance();

    // Null when the tracker exists already, the type is unknown, or the
    // registry cannot create it.
    virtual Tracker* initTracker(int32_t type);
    virtual Tracker* getTracker(int32_t type) const;
    virtual bool deinitTracker(int32_t type);

    int32_t nextId();
    // Registers the trackers' factories with the tracker registry; once, at start-up.
    static bool registerTrackerFactories();

private:
    TrackerManager();
    TrackerManager(const TrackerManager&) = delete;
    TrackerManager& operator=(const TrackerManager&) = delete;
    virtual ~TrackerManager();

    ImageTrackerFront* imageTracker_ = nullptr;
    Tracker* markerTracker_ = nullptr;
    // What the tracker registry made, which it destroys again.
    Kit::Tracker* imageTrackerInternal_ = nullptr;
    Kit::Tracker* markerTrackerInternal_ = nullptr;
    KitMutexHandle* mutex_;
    int32_t nextId_ = 0;
};

}  // namespace ZEDI
