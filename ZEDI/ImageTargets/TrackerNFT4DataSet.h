#pragma once
// The tracker's half of a data set: the image targets with their textures,
// keypoints and virtual buttons, read from the archive's members together
// with its information file while the archive is mounted.

#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/ImageTargets/DataSetFiles.h"
#include "ZEDI/ImageTargets/DataSetGuard.h"
#include "ZEDI/ImageTargets/TrackerTargetSet.h"

#include <memory>

class TrackerNFT4_DataSet;

// What the tracker asks a data set for: its target set and the data set itself.
class ITrackerNFT4_DataSet : public ZEDI::DataSetInterface
{
    KIT_DECLARE_TYPE();

public:
    explicit ITrackerNFT4_DataSet(TrackerNFT4_DataSet* owner);

    TrackerNFT4_DataSet* DataSet() const { return owner_; }
    TrackerTargetSet* Targets() const;

private:
    TrackerNFT4_DataSet* owner_;
};

class TrackerNFT4_DataSet : public ZEDI::BaseDataSet
{
    KIT_DECLARE_TYPE();

public:
    TrackerNFT4_DataSet();
    ~TrackerNFT4_DataSet() override;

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

    // Registered under their own names.
    ZEDI::IDataSet dataSetPort_{this};
    ZEDI::IImageTargetDataSet imageTargetPort_{this};
    ZEDI::IMultiTargetDataSet multiTargetPort_{this};
    ZEDI::IVirtualButtonDataSet virtualButtonPort_{this};
    ITrackerNFT4_DataSet trackerPort_{this};
    std::unique_ptr<TrackerTargetSet> targetSet_;
    DataSetConfiguration configuration_;
    TiXmlDocument* informationDocument_ = nullptr;
    DataSetGuard guard_;
    TargetInfoMap targetInfo_;
};
