#pragma once
// The detector's half of a data set: the configuration's image targets
// matched with the feature and search files of the archive, which is
// mounted only while they are read.

#include "ZEDI/Features/TargetSet.h"
#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/ImageTargets/DataSetFiles.h"
#include "ZEDI/ImageTargets/DataSetGuard.h"

#include <memory>

class DetectorDataSet : public ZEDI::BaseDataSet
{
    KIT_DECLARE_TYPE();

public:
    DetectorDataSet();

    bool Lock() { return guard_.Lock(); }
    void Unlock() { guard_.Unlock(); }
    bool BeginModify() { return guard_.BeginModify(); }
    void EndModify() { guard_.EndModify(); }

    // True when the detector's targets were built, or the configuration
    // names none (nothing is mounted then).
    bool Load(const KitNamedValue& locator);

    const DataSetGuard& Guard() const { return guard_; }
    const DataSetConfiguration& Configuration() const { return configuration_; }
    // Null until a configuration with targets was executed.
    TargetSet* Targets() const { return targetSet_.get(); }

private:
    bool ReadConfiguration(const KitNamedValue& locator);
    bool ExecuteConfiguration();

    std::unique_ptr<TargetSet> targetSet_;
    DataSetConfiguration configuration_;
    DataSetGuard guard_;
};
