#pragma once
// The ids of an image tracker's trackables and virtual buttons: one counter
// for both, so ids are unique across all data sets of the tracker.

#include <cstdint>
#include <mutex>

namespace ZEDI::Kit {

class TrackableIdSource {
public:
    int32_t NextTrackableId() { return Next(); }
    int32_t NextVirtualButtonId() { return Next(); }
    // The next id is 0 again.
    void ResetIds();

private:
    int32_t Next();

    std::mutex mutex_;
    int32_t next_ = 0;
};

}  // namespace ZEDI::Kit
