#pragma once
// The detector's half of a data set: the configuration's image targets
// matched with the feature and search files of the archive, which is
// mounted only while they are read.

#include "ZEDI/Features/TargetSet.h"
#include "ZEDI/Graph/BaseDataSet.h"
#include "ZEDI/Graph/DataSetInterfaces.h"
#include "ZEDI/ImageTargets/DataSetFiles.h"
#include "ZEDI/ImageTargets/DataSetGuard.h"

#include <memory>

class DetectorNFT4_DataSet;

// What the detector asks a data set for: its targets and the data set itself.
class IDetectorNFT4_DataSet : public ZEDI::DataSetInterface
{
    KIT_DECLARE_TYPE();

public:
    explicit IDetectorNFT4_DataSet(DetectorNFT4_DataSet* owner);

    DetectorNFT4_DataSet* DataSet() const { return owner_; }
    TargetSet* Targets() const;

private:
    DetectorNFT4_DataSet* owner_;
};

class DetectorNFT4_DataSet : public ZEDI::BaseDataSet
{
    KIT_DECLARE_TYPE();

public:
    DetectorNFT4_DataSet();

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

    // Registered under their own names: "IDataSet", "IImageTargetDataSet",
    // "IDetectorNFT4_DataSet".
    ZEDI::IDataSet dataSetPort_{this};
    ZEDI::IImageTargetDataSet imageTargetPort_{this};
    IDetectorNFT4_DataSet detectorPort_{this};
    std::unique_ptr<TargetSet> targetSet_;
    DataSetConfiguration configuration_;
    DataSetGuard guard_;
};
