#pragma once
// The detector's half of a data set: the configuration's image targets
// matched with the feature and search files of the archive, which is
// mounted only while they are read.

#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Features/TargetDescriptionHandle.h"
#include "ZEDI/Features/TargetFeatureExtraction.h"
#include "ZEDI/Features/TargetSet.h"
#include "ZEDI/ImageTargets/DataSets/DataSetHalf.h"

#include <memory>
#include <vector>

class DetectorNFT4_DataSet;

// How the data set's trackables reach one detector target: its name and
// size, changed under the data set's guard. The target's trackable pointer
// names its entry.
class DetectorTargetEntry : public TargetDescriptionHandle<DetectorNFT4_DataSet>
{
public:
    using TargetDescriptionHandle::TargetDescriptionHandle;
};

// What the detector asks a data set for: its targets and the data set
// itself; and a target made from a grey picture at run time.
class IDetectorNFT4_DataSet : public TargetSetPort<DetectorNFT4_DataSet, TargetSet>
{
    KIT_DECLARE_TYPE();

public:
    using TargetSetPort::TargetSetPort;

    // The data set's AddImageTarget under its modify guard; kNoTargetIndex
    // when the guard refuses.
    uint16_t AddImageTarget(const char* name, const float size[2], const KitImage8& image, const KitImage8& mask,
                            int32_t levels, int32_t setting, TargetFeatureExtractor& extractor);
};

class DetectorNFT4_DataSet : public DataSetHalf
{
    KIT_DECLARE_TYPE();

public:
    DetectorNFT4_DataSet();

    // True when the detector's targets were built, or the configuration
    // names none (nothing is mounted then).
    using DataSetHalf::Load;
    bool Load(const KitNamedValue& locator, KitMemoryStream* checkedArchive) override;
    void FreeTargetSet() override;

    // Null until a configuration with targets was executed.
    TargetSet* Targets() const { return targetSet_.get(); }
    const std::vector<std::unique_ptr<DetectorTargetEntry>>& Entries() const { return entries_; }
    // A target of the name and size with the natural features of the picture
    // at `levels` scales (the mask, when it has a size, limits where), made
    // by the extractor (the detector's keypoints, as the data sets' files have
    // them) with the corner threshold `setting` (0: the extractor's own). The
    // new target's index; kNoTargetIndex, adding nothing, when no features can
    // be had. The caller holds the modify guard.
    uint16_t AddImageTarget(const char* name, const float size[2], const KitImage8& image, const KitImage8& mask,
                            int32_t levels, int32_t setting, TargetFeatureExtractor& extractor);

    void MakeMissingHandles() override;
    int32_t ImageTargetCount() const override;
    void* ImageTargetHandle(int32_t index) const override;

private:
    bool ReadConfiguration(const KitNamedValue& locator);
    bool ExecuteConfiguration();
    // Gives every target without an entry its own.
    void MakeEntries();

    // Registered under their own names: "IDataSet", "IImageTargetDataSet",
    // "IDetectorNFT4_DataSet".
    ZEDI::Kit::IDataSet dataSetPort_{this, this};
    ZEDI::Kit::IImageTargetDataSet imageTargetPort_{this, this};
    IDetectorNFT4_DataSet detectorPort_{this};
    std::unique_ptr<TargetSet> targetSet_;
    std::vector<std::unique_ptr<DetectorTargetEntry>> entries_;
};
