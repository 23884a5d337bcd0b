#pragma once
// The interface objects of the natural-feature detector node: set-up and
// data sets ("ITracker"), camera and processing size ("IVisionTracker") and
// the detector's own settings ("IDetectorNFT4"). Each counts on the node
// and lives as long; every operation forwards to the node.

#include "ZEDI/ImageTargets/Detection/NFT4NodeInterfaces.h"

namespace ZEDI::Kit {

class DetectorNFT4;

class DetectorNFT4Setup final : public NFT4NodeSetup {
public:
    explicit DetectorNFT4Setup(DetectorNFT4* node);

    // Builds the detection core; false when it exists already.
    bool Init() override;
    // Drops the detection core; answers true.
    bool Deinit() override;
    void Reset() override;
    IDataSet* CreateDataSet() override;
    bool ActivateDataSet(IDataSet* dataSet) override;
    bool DeactivateDataSet(IDataSet* dataSet) override;
    bool HasActiveDataSet() const override;
    IDataSet* GetActiveDataSet(bool hidden) const override;

private:
    DetectorNFT4* detector_;
};

class DetectorNFT4Vision final : public NFT4NodeVision {
public:
    explicit DetectorNFT4Vision(DetectorNFT4* node);

    void SetCameraName(const char* name) override;
    const KitString& GetCameraName() const override;
    bool SetCalibration(const KitCameraModel* calibration) override;
    bool SetProcessingSize(const int32_t* size) override;
    bool GetImageFormats(ImageRequestList* requests) override;

private:
    DetectorNFT4* detector_;
};

class DetectorNFT4Settings final : public IDetectorNFT4 {
public:
    explicit DetectorNFT4Settings(DetectorNFT4* node);

    bool SetMaxSimultaneousTargets(int32_t count) override;
    bool SetBudgetMode(bool budgeted) override;
    bool SetTimeBudget(int32_t milliseconds) override;

private:
    DetectorNFT4* detector_;
};

}  // namespace ZEDI::Kit
