#pragma once
// The public image tracker: it makes data sets and tracks the image targets
// and multi targets of at most one active data set.

#include "ZEDI/Include/Trackable.h"

namespace ZEDI {

class DataSet;

// The image tracker's hints of setHint.
constexpr uint32_t kHintMaxSimultaneousImageTargets = 0;
constexpr uint32_t kHintImageTargetMultiFrameEnabled = 1;
constexpr uint32_t kHintImageTargetMillisecondsPerMultiFrame = 2;

class ImageTracker : public Tracker {
public:
    // Owned by the tracker until destroyed; null when refused.
    virtual DataSet* createDataSet() = 0;
    // False for the active data set.
    virtual bool destroyDataSet(DataSet* dataSet) = 0;
    // False while another data set is active.
    virtual bool activateDataSet(DataSet* dataSet) = 0;
    virtual bool deactivateDataSet(DataSet* dataSet) = 0;
    virtual DataSet* getActiveDataSet() const = 0;
};

}  // namespace ZEDI
