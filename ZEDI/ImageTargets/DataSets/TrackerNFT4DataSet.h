#pragma once
// The tracker's half of a data set: the image targets with their textures,
// keypoints and virtual buttons, read from the archive's members together
// with its information file while the archive is mounted.

#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/DataSetHalf.h"
#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include <memory>

class TrackerMultiTargetHandle;
class TrackerNFT4_DataSet;

// What the tracker asks a data set for: its targets and the data set itself.
class ITrackerNFT4_DataSet : public TargetSetPort<TrackerNFT4_DataSet, TrackerTargetSet>
{
    KIT_DECLARE_TYPE();

public:
    using TargetSetPort::TargetSetPort;
};

class TrackerNFT4_DataSet : public DataSetHalf
{
    KIT_DECLARE_TYPE();

public:
    TrackerNFT4_DataSet();
    ~TrackerNFT4_DataSet() override;

    // Expects a data set without targets. True when the target set was
    // built, or the configuration names no target (nothing is mounted then).
    using DataSetHalf::Load;
    bool Load(const KitNamedValue& locator, KitMemoryStream* checkedArchive) override;
    void FreeTargetSet() override;
    // Gives every target without handles its pair, every button of such a
    // target and every multi target without one its handle.
    void MakeHandles();
    void MakeMissingHandles() override
    {
        if (targetSet_ != nullptr)
            MakeHandles();
    }

    int32_t ImageTargetCount() const override;
    void* ImageTargetHandle(int32_t index) const override { return ImageTargetHandles(index); }
    // Null when index is outside [0, count).
    TrackerImageTargetHandles* ImageTargetHandles(int32_t index) const;
    int32_t MultiTargetCount() const;
    // Null when index is outside [0, count).
    TrackerMultiTargetHandle* MultiTargetHandle(int32_t index) const;
    // Under the modify guard. Null without a target set, for a null name or
    // a name another multi target has.
    TrackerMultiTargetHandle* CreateMultiTarget(const char* name);
    // Under the modify guard; false for a handle of no multi target here.
    bool DestroyMultiTarget(TrackerMultiTargetHandle* handle);
    // Under the modify guard: a new image target of the name and size whose
    // pyramid and detected keypoints come from the grey picture, appended to
    // the target set (made when there is none) with its handles. False,
    // adding nothing, when refused, for a null name or a picture whose sides
    // are not non-zero multiples of 8.
    bool AddTarget(const char* name, const float size[2], const KitImage8& picture);

    const TargetInfoMap& TargetInformation() const { return targetInfo_; }
    // Null until a configuration with targets was executed.
    TrackerTargetSet* Targets() const { return targetSet_.get(); }

private:
    bool ReadInformation(const KitNamedValue& archive);
    bool BuildTargetSet();

    // Registered under their own names.
    ZEDI::Kit::IDataSet dataSetPort_{this, this};
    ZEDI::Kit::IImageTargetDataSet imageTargetPort_{this, this};
    ZEDI::Kit::IMultiTargetDataSet multiTargetPort_{this};
    ZEDI::Kit::IVirtualButtonDataSet virtualButtonPort_{this};
    ITrackerNFT4_DataSet trackerPort_{this};
    std::unique_ptr<TrackerTargetSet> targetSet_;
    TiXmlDocument* informationDocument_ = nullptr;
    TargetInfoMap targetInfo_;
};
