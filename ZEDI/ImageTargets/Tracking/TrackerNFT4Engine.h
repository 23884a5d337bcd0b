#pragma once
// What the tracker node drives: the life cycle of the tracking manager, the
// calibration it is given, the target set it works on, the one-bit coverage
// mask of the image areas tracked targets cover (which the detector skips),
// and the maximum number of targets tracked at once.

#include "ZEDI/Features/KitCameraModel.h"
#include "ZEDI/ImageTargets/Tracking/NFT4TrackingManager.h"
#include "ZEDI/Kernels/KitBitMask.h"

#include <cstdint>
#include <memory>

class TrackerTargetSet;

class TrackerNFT4Engine
{
public:
    TrackerNFT4Engine();
    TrackerNFT4Engine(const TrackerNFT4Engine&) = delete;
    TrackerNFT4Engine& operator=(const TrackerNFT4Engine&) = delete;

    void ClearFrame() { frameSeconds_ = 0.0f; }
    // False when already initialised; a calibration set before is handed on.
    bool Init();
    void Deinit();
    // Every target of the target set loses its tracking state.
    void Reset();
    // False without a manager; the previous set's targets start over.
    bool SetTargetSet(TrackerTargetSet* targetSet);
    // False when not initialised. Sizes the coverage mask to half the
    // calibrated image.
    bool SetCalibration(const KitCameraModel& calibration);
    // False without a target set; the virtual buttons are judged when a
    // target was found.
    bool Run(const NFT4Frame& frame);
    // The targets handed over since Run, tracked in Run's frame.
    bool TrackHandedOver(const NFT4Frame& frame, TrackedFrom from);
    // Division flag, minimum and total features per frame; the last two
    // name nothing this tracker has. Ignored without a manager.
    void SetParameters(int32_t shareBudget, int32_t minFeatures, int32_t featureBudget);

    bool IsInitialised() const { return manager_ != nullptr; }
    bool IsCalibrated() const { return calibrated_; }
    // Null before Init and after Deinit.
    NFT4TrackingManager* Manager() const { return manager_.get(); }
    TrackerTargetSet* TargetSet() const { return manager_ != nullptr ? manager_->TargetSet() : nullptr; }
    const ZEDI::Kit::KitBitMask& CoverageMask() const { return coverageMask_; }
    float FrameSeconds() const { return frameSeconds_; }
    bool IsKestrel() const { return kestrel_; }

    bool enabled = true;
    // Set by the detector when it wants the coverage mask.
    bool maskRequest = false;
    uint32_t maxSimultaneousTargets = 1;

private:
    void SizeCoverageMask();

    bool calibrated_ = false;
    KitCameraModel calibration_;
    std::unique_ptr<NFT4TrackingManager> manager_;
    ZEDI::Kit::KitBitMask coverageMask_;
    float frameSeconds_ = 0.0f;
    bool kestrel_ = false;
};
