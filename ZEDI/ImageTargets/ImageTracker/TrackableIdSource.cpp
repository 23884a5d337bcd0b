#include "ZEDI/ImageTargets/ImageTracker/TrackableIdSource.h"

namespace ZEDI::Kit {

void TrackableIdSource::ResetIds()
{
    std::lock_guard<std::mutex> hold(mutex_);
    next_ = 0;
}

int32_t TrackableIdSource::Next()
{
    std::lock_guard<std::mutex> hold(mutex_);
    return next_++;
}

}  // namespace ZEDI::Kit
