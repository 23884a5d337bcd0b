#pragma once
// The interfaces of the natural-feature tracker node: set-up and data sets
// ("ITracker"), camera and processing size ("IVisionTracker") and its own
// settings ("ITrackerNFT4"). Each counts on the node and lives as long.

#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"

namespace ZEDI::Kit {

class TrackerNFT4;

class TrackerNFT4Setup final : public NFT4NodeSetup {
public:
    explicit TrackerNFT4Setup(TrackerNFT4* node);

    // False when the engine is already initialised.
    bool Init() override;
    bool Deinit() override;
    void Reset() override;
    IDataSet* CreateDataSet() override;
    bool ActivateDataSet(IDataSet* dataSet) override;
    bool DeactivateDataSet(IDataSet* dataSet) override;
    bool HasActiveDataSet() const override;
    IDataSet* GetActiveDataSet(bool hidden) const override;

private:
    TrackerNFT4* tracker_;
};

class TrackerNFT4Vision final : public NFT4NodeVision {
public:
    explicit TrackerNFT4Vision(TrackerNFT4* node);

    void SetCameraName(const char* name) override;
    const KitString& GetCameraName() const override;
    bool SetCalibration(const KitCameraModel* calibration) override;
    bool SetProcessingSize(const int32_t* size) override;
    bool GetImageFormats(ImageRequestList* requests) override;

private:
    TrackerNFT4* tracker_;
};

class TrackerNFT4Settings final : public ITrackerNFT4 {
public:
    explicit TrackerNFT4Settings(TrackerNFT4* node);

    // Whether the feature budget is divided among the tracked targets (only
    // on processors that allow it), the minimum features per target and the
    // total budget; the last two are not used by this tracker.
    void SetParameters(int32_t first, int32_t second, int32_t third, int32_t fourth, int32_t fifth) override;
    // Negative counts track nothing.
    bool SetMaxSimultaneousTargets(int32_t count) override;

private:
    TrackerNFT4* tracker_;
};

}  // namespace ZEDI::Kit
