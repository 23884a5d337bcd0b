#pragma once
// A data set of image targets and multi targets: a configuration NAME.xml
// with its archive NAME.dat beside it. Nothing in it changes while the
// image tracker has it active.

#include "ZEDI/Include/Trackable.h"

namespace ZEDI {

class MultiTarget;

// Where a data set's path is taken from.
constexpr int32_t kStorageApplicationSupport = 0;
constexpr int32_t kStorageResources = 1;
constexpr int32_t kStorageAbsolute = 2;

class DataSet {
public:
    // Both files exist.
    static bool exists(const char* path, int32_t storageType);

    // Once per data set.
    virtual bool load(const char* path, int32_t storageType) = 0;
    virtual int32_t getNumTrackables() const = 0;
    // Null outside 0 to count - 1.
    virtual Trackable* getTrackable(int32_t index) = 0;
    // A new multi target without parts, owned by the data set; null when refused.
    virtual MultiTarget* createMultiTarget(const char* name) = 0;
    virtual bool destroy(MultiTarget* multiTarget) = 0;
    virtual ~DataSet() = default;
};

}  // namespace ZEDI
