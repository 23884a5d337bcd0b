#pragma once
// The tracker's half of a data set: the image targets with their textures,
// keypoints and virtual buttons, read from the archive's members together
// with its information file while the archive is mounted.

#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/ImageTargets/DataSetFiles.h"
#include "ZEDI/ImageTargets/DataSetGuard.h"
#include "ZEDI/ImageTargets/TrackerTargetSet.h"

#include <memory>

class TrackerDataSet : public ZEDI::BaseDataSet
{
    KIT_DECLARE_TYPE();

public:
    TrackerDataSet();
    ~TrackerDataSet() override;

    bool Lock() { return guard_.Lock(); }
    void Unlock() { guard_.Unlock(); }
    bool BeginModify() { return guard_.BeginModify(); }
    void EndModify() { guard_.EndModify(); }

    // Expects a data set without targets. True when the target set was
    // built, or the configuration names no target (nothing is mounted then).
    bool Load(const KitNamedValue& locator);
    void FreeTargetSet();

    const DataSetGuard& Guard() const { return guard_; }
    const DataSetConfiguration& Configuration() const { return configuration_; }
    const TargetInfoMap& TargetInformation() const { return targetInfo_; }
    // Null until a configuration with targets was executed.
    TrackerTargetSet* Targets() const { return targetSet_.get(); }

private:
    bool ReadInformation(const KitNamedValue& archive);
    bool BuildTargetSet();

    std::unique_ptr<TrackerTargetSet> targetSet_;
    DataSetConfiguration configuration_;
    TiXmlDocument* informationDocument_ = nullptr;
    DataSetGuard guard_;
    TargetInfoMap targetInfo_;
};
